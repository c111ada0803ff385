#pragma once

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "game/frame/effects.h"
#include "game/kitchen/real_scene.h"

namespace scene_testing {

// A cooking scene played by pointer input, whose controller hands its objects a drag component
// of one kind (a mixing scene's, the machine's) as they become the next thing to move.
class KitchenGame : public RealScene {
public:
    KitchenGame(const std::string& file, int index, const std::vector<std::string>& neighbours, std::string drag_type)
        : RealScene(file, index, neighbours), drag_type_(std::move(drag_type)) {}

    bool draggable(std::string_view object) { return drags(object) > 0; }
    int drags(std::string_view object) {
        int n = 0;
        for (const auto& c : any(object).components()) n += !c->removal_pending() && c->type_name() == drag_type_;
        return n;
    }
    bool pulsing(std::string_view object) { return any(object).get_component<game::ScaleBtnEffect>() != nullptr; }

    void tap(std::string_view object) {
        (*this)->press_at(find(object).collider_bounds().center());
        (*this)->release();
    }
    // Pressed where it stands, moved onto the target's middle in one step, which takes it there
    // and then, and let go. The target is looked up after the press, which shows some; one still
    // hidden counts where it would show.
    void drop(std::string_view object, std::string_view target) {
        (*this)->press_at(find(object).position().xy());
        stage::StageObject* shown = stage().try_find(target);
        (*this)->move_to((shown ? *shown : any(target)).renderer_bounds().center(), 1);
        (*this)->release();
    }
    // Pressed where it stands, carried to the table's far corner and let go there.
    void drop_beside(std::string_view object) {
        (*this)->press_at(find(object).position().xy());
        (*this)->move_to({0, -4.3f}, 6);
        (*this)->release();
    }

private:
    std::string drag_type_;
};

}  // namespace scene_testing
