#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/interaction/drag_host.h"
#include "game/interaction/drag_rules.h"
#include "stage/stage.h"

namespace game {

// The scene's controller of class Host, for a rule to call on.
template <class Host>
HostRef host_ref() {
    return {Host::type_name, [](stage::Stage& stage) -> DragHost* { return stage.find_component<Host>(); },
            [](const stage::Component& c) { return dynamic_cast<const Host*>(&c) != nullptr; }};
}

// Writes the rules of one controller class from its members, so that the hooks are typed:
//
//   RulesFor<SceneThree> r(rules);
//   r.hold({.object = "Milk", .press_order = 12, .release_order = 8, .pulse = true,
//           .indication = "Milk_Indication"});
//   r.hand_over("Milk", "Milk_Indication", &SceneThree::milk_drag);
//   r.hand_over("Bowl", "Bowl_Indication", [](SceneFour& s) { return s.pour(bowl); });
//
// A drop handler is a member function of Host or a callable taking Host&; either may return a
// routine, which then runs on the controller. The hooks cast the controller found by
// host_ref<Host>() back to Host, which is what it is.
template <class Host>
class RulesFor {
public:
    explicit RulesFor(DragRules& rules) : rules_(rules) {}

    void hold(HoldRule rule) {
        rule.host = host_ref<Host>();
        rules_.holds.push_back(std::move(rule));
    }

    void place(std::string object, std::string target, std::string placed_sprite, int Host::*counter) {
        rules_.drops.push_back({.object = std::move(object),
                                .target = std::move(target),
                                .host = host_ref<Host>(),
                                .kind = AcceptKind::Place,
                                .placed_sprite = std::move(placed_sprite),
                                .counter = [counter](DragHost& h) -> int& { return typed(h).*counter; }});
    }

    template <class F>
    void hand_over(std::string object, std::string target, F on_drop, std::string sprite = {}) {
        rules_.drops.push_back({.object = std::move(object),
                                .sprite = std::move(sprite),
                                .target = std::move(target),
                                .host = host_ref<Host>(),
                                .kind = AcceptKind::HandOver,
                                .on_drop = handler(on_drop)});
    }

    // A fruit that may lie on the board, and what the knife's drop does to it.
    struct OnBoard {
        template <class F>
        OnBoard(stage::StageObject* Host::*member, F call) : fruit(field(member)), on_drop(handler(call)) {}
        ObjectField fruit;
        Handler on_drop;
    };

    void knife(std::string object, std::string target, std::vector<OnBoard> board) {
        DropRule rule{.object = std::move(object), .target = std::move(target), .host = host_ref<Host>(),
                      .kind = AcceptKind::Knife};
        for (OnBoard& on : board) rule.board.push_back({std::move(on.fruit), std::move(on.on_drop)});
        rules_.drops.push_back(std::move(rule));
    }


    void confine(std::string object, bool Host::*flag, stage::Bounds zone, float min_x, float max_x, float min_y) {
        rules_.confined.push_back({.object = std::move(object),
                                   .host = host_ref<Host>(),
                                   .flag = [flag](DragHost& h) -> bool& { return typed(h).*flag; },
                                   .zone = zone,
                                   .min_x = min_x,
                                   .max_x = max_x,
                                   .min_y = min_y});
    }

    static ObjectField field(stage::StageObject* Host::*member) {
        return [member](DragHost& h) -> stage::StageObject*& { return typed(h).*member; };
    }

    // A drop handler runs as a tap on a button bound to it would: one that is a routine starts it.
    template <class F>
        requires std::is_invocable_v<const F&, Host&>
    static Handler handler(F fn) {
        return [fn](DragHost& h) {
            Host& host = typed(h);
            if constexpr (std::is_same_v<std::invoke_result_t<const F&, Host&>, stage::TimedRoutine>)
                host.start_routine(std::invoke(fn, host));
            else
                std::invoke(fn, host);
        };
    }

private:
    static Host& typed(DragHost& h) { return static_cast<Host&>(h); }

    DragRules& rules_;
};

}  // namespace game
