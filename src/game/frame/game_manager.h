#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's choices on their way from one cooking scene to the next. One instance for the
// whole run, made on first use; scene changes do not touch it and nothing resets it as a group,
// so a choice keeps its value until the player makes it again.
class GameManager {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit GameManager(Key) {}
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The one instance; the first call makes it with empty texts and zeros.
    static GameManager& Instance();

    std::string shape_name;  // the cake mould pressed: "Shape1" to "Shape5" (cake/moulds.h)
    int Raycast = 0;         // 0 while the cream is spread; raised once when it covers the cake
    int CountRay = 0;        // cream hits counted while spreading
    int eat = 0;             // bites taken in a tasting scene
    int fruit = 0;           // 1 apple, 2 blueberry, 3 kiwi, 4 pineapple, 5 raspberry, 6 grapes (cone/fruits.h)
    std::string cone;        // the cone's sprite, "cone-1" to "cone-7" (cone/cones.h)
    std::string flavour;     // the flavour's sprite, "flavour-1" to "flavour-5" (cone/cones.h)
    int scene_manage = 0;    // 1 while in the first cooking scene of either recipe

private:
    static std::optional<GameManager> instance;
};

// A field of the shared state by its name, as text ("shape_name", "eat", ...), or GetName's
// "object_name"; nothing for a name that is neither. Scenario scripts read the state this way.
std::optional<std::string> state_field(std::string_view name);
// Sets a field of the shared state by its name from text, as a scenario script starting in a
// later scene makes the choices of the scenes before it. False for a name that is no field, or
// for a number field and a text that is no whole number.
bool set_state_field(std::string_view name, const std::string& value);

}  // namespace game
