#pragma once

#include <string_view>

#include "game/interaction/eating.h"
#include "game/kitchen/tasting_scene.h"

namespace game {

struct GameContext;

// The unicorn cone's tasting scene (index 12): the decorated cone arrives from the decorating
// scene with its ice cream under it. The decorating scene stands every cone in one place, so the
// bite area is the same whatever cone and flavour were chosen.
class LastScene1 final : public TastingScene {
public:
    static constexpr std::string_view type_name = "LastScene1";
    explicit LastScene1(const GameContext& context);

private:
    void start() override;
    void set_bite_area() override;
    // This game's page in the store, behind the grown-up gate.
    void rate() override;
};

// The cone's bite rule and eating component: the one eating mechanism, reading LastScene1.
class FinalScene1 final : public BiteRule {
public:
    FinalScene1() : BiteRule(tasting_ref<LastScene1>()) {}
};

class EatScript1 final : public EatMechanism {
public:
    static constexpr std::string_view type_name = "EatScript1";
    EatScript1() : EatMechanism(FinalScene1()) {}
};

}  // namespace game
