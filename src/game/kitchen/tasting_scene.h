#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "game/interaction/eating.h"
#include "stage/routine.h"
#include "stage/scene_ref.h"

namespace game {

struct GameContext;

// What tells one recipe's tasting scene from the other's, besides the bite area and the rate
// button, which its controller supplies.
struct TastingRecipe {
    std::string_view dish;     // the dish that survived the decorating scene: "Cake_Plate", "Cone"
    bool dish_sprite_is_food;  // false: the dish's own sprite is its plate, which no bite cuts
    // The dish as the recipe made it before it was decorated, which the toppings stand on: only
    // bites take it. Names of its parts; the unused places stay empty.
    std::array<std::string_view, 3> body;
    // Where the end menu's buttons come to rest, the camera with them.
    stage::Vec2 eat_again, home, rate, replay, photo;
};

// The last scene of either recipe: the prompt flies in, the child eats the dish that came along
// from the decorating scene bite by bite (a hand shows where until the first bite), and at the
// fifth bite the prompt flies away and the end menu comes in, once: eat again (the same dish,
// whole), home, rate and replay (a new recipe), and the camera, which keeps a photo of the dish
// whole, as the child made it, with a flash and the shutter's click. The menu's buttons work
// from the start; until they come in they wait beyond every view.
class TastingScene : public BiteHost {
public:
    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;
    // Whatever of the dish reaches beyond where bites can cut (a candle's flame, a horn's tip)
    // goes whole with a bite that touches it, and a topping goes whole once the bites have taken
    // most of what it stands on (an ear's tip, a rainbow over an eaten scoop).
    void bitten(const stage::Bounds& bite) override;

    stage::TimedRoutine eat_again_btn();
    stage::TimedRoutine home_btn();
    stage::TimedRoutine replay_btn();
    stage::TimedRoutine rate_btn();
    stage::TimedRoutine photo_btn();
    // The dish this scene eats, carried in from its recipe's decorating scene.
    std::string_view dish() const { return recipe_.dish; }

    // Where home and replay go (the main menu, the recipe choice); the scene file names both.
    stage::SceneRef home_scene;
    stage::SceneRef recipe_choice;

protected:
    TastingScene(const TastingRecipe& recipe, const GameContext& context) : context_(context), recipe_(recipe) {}
    // Sets the bite area as the scene starts.
    virtual void set_bite_area() = 0;
    // What the rate button does after its wait.
    virtual void rate() = 0;

    const GameContext& context_;

private:
    void per_frame() override;
    void make_dish_edible();
    void eat_beyond_reach(stage::StageObject& o, const stage::Bounds& bite, const stage::Bounds& reach, bool under_bitten);
    void eat_whole(stage::StageObject& o);
    void go_with_what_they_stand_on(stage::StageObject& o, const std::vector<stage::Bounds>& body,
                                    std::optional<stage::Bounds> holder, const stage::Bounds& reach);
    bool stands_on_eaten(const stage::Bounds& topping, const std::vector<stage::Bounds>& body, const stage::Bounds* holder,
                         const stage::Bounds& reach) const;
    bool is_body(const stage::StageObject& o) const;
    void flash();
    stage::TimedRoutine shake(stage::StageObject& button);
    void remove_dish();

    const TastingRecipe& recipe_;
    bool helper = false;  // the end menu has come in
    bool flashing_ = false;  // a photo's flash is on: the camera takes no other
    std::set<std::uint64_t> eaten_whole_;  // the parts of the dish this visit has eaten whole
    std::vector<stage::Bounds> bites_;      // where this visit's bites lie
};

}  // namespace game
