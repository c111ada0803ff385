#pragma once

#include <string_view>

#include "game/interaction/eating.h"
#include "game/kitchen/tasting_scene.h"

namespace game {

struct GameContext;

// The cake recipe's tasting scene (index 6): the cake on its plate arrives from the decorating
// scene, and its bite area follows the outline of the mould it was baked in.
class LastScene final : public TastingScene {
public:
    static constexpr std::string_view type_name = "LastScene";
    explicit LastScene(const GameContext& context);

private:
    // By shape_name; without a mould chosen the area keeps the scene's values.
    void set_bite_area() override;
    // The platform's store review prompt, behind the grown-up gate.
    void rate() override;
};

// The cake's bite rule: it reads LastScene's bite area.
class FinalScene final : public BiteRule {
public:
    FinalScene() : BiteRule(tasting_ref<LastScene>()) {}
};

// The cake's eating component, on the object whose collider covers the cake.
class EatScript final : public EatMechanism {
public:
    static constexpr std::string_view type_name = "EatScript";
    EatScript() : EatMechanism(FinalScene()) {}
};

}  // namespace game
