#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interaction/hint_choice.h"
#include "game/interaction/tap_place_look.h"
#include "stage/component.h"
#include "stage/moves.h"

namespace game {

struct GameContext;

// The hand that shows a child who waits what to do next. After a few seconds with no touch and
// nothing new on the screen it picks the step that moves the recipe on among the moves the
// screen offers (HintChoice) and shows it in the motion the step wants: it taps what is tapped,
// carries a ghost of a dragged thing to its place, stirs, rubs or swipes. With tap-to-place on
// it shows what works there: a tap on the thing and a tap on its place, and a finger held still
// on the cake or the bowl, the ring filling under it as it does under a child's. It sits beside
// what it points at, never over it, goes at the child's first touch and comes back after the
// next wait.
// Where the scene shows a hint hand of its own, that one stays and this one draws nothing; it
// still tells which move the scene's hand points at.
//
// Its object is "Hint_Hand" (a sprite and no collider: it never takes a tap); its child
// "Hint_Ghost" is the ghost it carries.
class HintHand final : public stage::Component {
public:
    static constexpr std::string_view type_name = "HintHand";
    explicit HintHand(const GameContext& context);

    void fields(stage::Fields& f) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;
    void update() override;

    // The step shown now, by this hand or by the scene's own; nothing while it waits.
    const std::optional<stage::Gesture>& gesture() const { return gesture_; }
    // Whether this hand is drawn now (not the scene's own).
    bool drawn() const;
    // When it began its wait (game seconds): the scene's start, the last finger lifted or the
    // end of its last show.
    double waiting_since() const { return idle_since_; }
    // The step it would show now.
    std::optional<stage::Move> next_step();
    // A short show of the next step now, whatever the wait: a touch on something not usable yet
    // points the child at what comes first. Nothing when there is no step, or `touched` is it.
    void glance(const stage::StageObject* touched);

    // Seconds of waiting before the hand shows.
    float wait_s = 5;
    // The sprites of the scene's own hint hands: while one of them shows, this one keeps away.
    std::vector<std::string> keep_away_from;

private:
    struct Show {
        stage::Move move;
        stage::Gesture gesture;
        stage::Vec2 ghost_offset;  // the dragged thing's position from the fingertip
        bool flipped = false;      // the hand hangs below what it points at (no room above)
        double started = 0;
        double length = 0;
    };

    void look(double now);
    const stage::StageObject* own_hint() const;
    void adopt(const stage::StageObject& own);
    void begin(const stage::Move& move, double now, double length);
    void end(double now);
    void animate(double t);
    void animate_by_taps(double u, stage::Vec2 from_side, float fade_in);
    void pose(stage::Vec2 tip, float press, float alpha);
    void ghost_at(stage::Vec2 tip, float alpha);
    std::optional<Show> plan(const stage::Move& move) const;
    std::optional<stage::Vec2> tip_on(const stage::StageObject& o, const stage::Bounds& within, bool from_top) const;
    bool room_above(const stage::Bounds& b) const;
    bool room_below(stage::Vec2 tip) const;
    static stage::Bounds hand_at(stage::Vec2 tip, bool flipped);
    bool clear_of_controls(const stage::Bounds& hand, const stage::StageObject& target) const;

    const GameContext& context_;
    HintChoice choice_;
    std::vector<stage::Move> moves_;
    std::optional<Show> show_;
    std::optional<stage::Gesture> gesture_;
    double idle_since_ = 0;
    double next_look_ = 0;
    bool was_held_ = false;
    bool glance_pending_ = false;
    stage::StageObject* ghost_ = nullptr;
    HoldRing ring_{"Hint_Bead"};
};

}  // namespace game
