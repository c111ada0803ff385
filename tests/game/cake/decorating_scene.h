#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/cake/decorating.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/real_scene.h"

namespace scene_testing {

inline constexpr std::array<const char*, 5> cake_moulds = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};

// The decorating scene for the mould given, with stand-ins for the moulding scene its back key
// leads to, the tasting scene its final next button leads to, and the recipe choice the pause
// menu names (or, given, the tasting scene's own text).
class Decorating : public RealScene {
public:
    explicit Decorating(const std::string& mould = "Shape1", const std::string& tasting = stand_in(6))
        : RealScene(with_mould(mould), 5,
                    {stand_in(1, "Scene1"), stand_in(4, "Scene4"), tasting}),
          mould_(mould) {}

    game::SceneFive& scene() { return *stage().find_component<game::SceneFive>(); }
    const std::string& mould() const { return mould_; }
    std::string number() const { return mould_.substr(5); }

    // Where a press reaches the object as it is shown (slid with its list); an item slid out of
    // its list's window cannot be reached.
    stage::Vec2 shown_at(std::string_view name) {
        stage::StageObject& o = find(name);
        const stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(o);
        stage::Vec2 c = o.collider_bounds().center();
        c.x -= frame.shift;
        if (frame.clip && !frame.clip->contains(c)) ADD_FAILURE() << name << " is slid out of its list's window";
        return c;
    }
    void tap(std::string_view name) {
        (*this)->press_at(shown_at(name));
        (*this)->release();
    }
    void tap_at(stage::Vec2 world) {
        (*this)->press_at(world);
        (*this)->release();
    }
    // A cream of the mould's panel chosen once the panel has slid: its targets show 0.5 s later.
    void choose_cream(const std::string& flavour = "Vanilla") {
        (*this)->wait(2.1);
        tap(flavour + number());
        (*this)->wait(0.6);
    }
    // The rubbing targets' places, in their order in the scene.
    std::vector<stage::Vec2> targets() {
        std::vector<stage::Vec2> out;
        for (const stage::StageObject* t : find("ColliderContainer").children()) out.push_back(t->collider_bounds().center());
        return out;
    }
    // The finger goes down on the first target and rests on each following one for two frames
    // (at least one physics step), up to the count-th; it stays down.
    void rub_targets(std::size_t count) {
        const std::vector<stage::Vec2> places = targets();
        (*this)->press_at(places[0]);
        (*this)->step_frames(1);
        for (std::size_t i = 1; i < count && i < places.size(); ++i) {
            (*this)->move_to(places[i], 1);
            (*this)->step_frames(1);
        }
    }
    // ... the cream chosen and rubbed in, the plate panel open and slid.
    void creamed() {
        choose_cream();
        rub_targets(31);
        (*this)->release();
        (*this)->wait(2.1);
    }
    // ... a plate chosen and the four icons come in.
    void to_toppings() {
        creamed();
        tap("Plate_Lemon");
        (*this)->wait(1.1);
        tap("Next_Button");
        (*this)->wait(3.2);
    }
    // An icon tapped and its panel slid: its items wait.
    void open(std::string_view icon) {
        tap(icon);
        (*this)->wait(1.6);
    }
    std::size_t toppings() { return find("Candy_Holder").child_count(); }
    std::size_t candles() { return find("Candle_Holder").child_count(); }

private:
    // The moulding scene's choice, made before the scene starts.
    static std::string with_mould(const std::string& mould) {
        game::GameManager::Instance().shape_name = mould;
        return "05-cake_decorating.json";
    }
    std::string mould_;
};

}  // namespace scene_testing
