#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "game/cone/decorating.h"
#include "game/frame/game_manager.h"
#include "game/kitchen/real_scene.h"

namespace scene_testing {

// The cone decorating scene for the cone and flavour given, with stand-ins for the machine
// scene its back key leads to, the tasting scene its second next button leads to, and the
// recipe choice the pause menu names.
class ConeDecorating : public RealScene {
public:
    explicit ConeDecorating(const std::string& cone = "cone-1", const std::string& flavour = "flavour-2",
                            const std::string& tasting = stand_in(12))
        : RealScene(with_choices(cone, flavour), 11,
                    {stand_in(1, "Scene1"), stand_in(10, "Scene9"), tasting}) {}

    game::Scene_10& scene() { return *stage().find_component<game::Scene_10>(); }

    // Where a press reaches the object as it is shown; an item of a list is first slid into its
    // list's window, as a finger would.
    stage::Vec2 shown_at(std::string_view name) {
        stage::StageObject& o = find(name);
        stage::Stage::ScrollFrame frame = stage::Stage::scroll_frame(o);
        if (frame.clip && !frame.clip->contains({o.collider_bounds().center().x - frame.shift, frame.clip->center().y})) {
            stage::StageObject* view = o.parent();
            while (!view->has_scroll()) view = view->parent();
            stage::ScrollView& list = view->scroll();
            list.offset = std::clamp(o.collider_bounds().center().x - view->position().x, 0.0f,
                                     std::max(0.0f, list.content_width - list.viewport.x));
            frame = stage::Stage::scroll_frame(o);
        }
        stage::Vec2 c = o.collider_bounds().center();
        c.x -= frame.shift;
        if (frame.clip && !frame.clip->contains(c)) ADD_FAILURE() << name << " cannot be slid into its list's window";
        return c;
    }
    void tap(std::string_view name) { tap_at(shown_at(name)); }
    void tap_at(stage::Vec2 world) {
        (*this)->press_at(world);
        (*this)->release();
    }

    // ... the icons in.
    void icons_in() { (*this)->wait(2.2); }
    // An icon or a jar tapped and its panel slid to its right end.
    void open(std::string_view icon) {
        tap(icon);
        (*this)->wait(1.6);
    }
    // An item of the open panel chosen, and its piece settled in its place.
    void choose(std::string_view item) {
        tap(item);
        (*this)->wait(1.4);
    }
    // ... an ear and a tail on, the first next button in and tapped: the jars are in.
    void to_toppings() {
        icons_in();
        open("Ear-Icon");
        choose("Ear-7");
        open("Tail-Icon");
        choose("Tail-2");
        (*this)->wait(1.1);
        tap("Next_Button");
        (*this)->wait(3.2);
    }

    std::size_t placed(std::string_view container) { return find(container).child_count(); }
    // The one piece a slot holds once the frame's removals are done.
    stage::StageObject& piece(std::string_view container) {
        stage::StageObject& slot = find(container);
        EXPECT_EQ(slot.child_count(), 1u) << container;
        return slot.child(slot.child_count() - 1);
    }
    bool parked(std::string_view name) { return find(name).position().x >= 14; }

private:
    // The machine scene's choices, made before the scene starts.
    static std::string with_choices(const std::string& cone, const std::string& flavour) {
        game::GameManager::Instance().cone = cone;
        game::GameManager::Instance().flavour = flavour;
        return "11-cone_decorating.json";
    }
};

}  // namespace scene_testing
