#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "stage/moves.h"

namespace game {

// Which of the moves on the screen the hint hand shows: the one that moves the recipe on. The
// pulse is the game's own word for "touch me next", so a pulsing thing comes first; then a
// thing half done (a topping picked, waiting to be put on), then what is dragged, steered or
// rubbed, then the buttons, the newest first (what has just come in is the next step: the next
// button after a choice, the items of a panel just opened), a choice among things before the
// arrows that slide them, and last the swipe of a row. Each showing sets a move back, so a child
// who passes a hint by is shown the others in turn, and a step done that stays on offer (another
// topping may always go on) gives way to what leads on.
class HintChoice {
public:
    // Notes the moves on the screen now: those not seen before have come at `now`.
    void look(const std::vector<stage::Move>& moves, double now);
    // The move to show among these (looked at before); nothing when there is none.
    std::optional<stage::Move> next(const std::vector<stage::Move>& moves) const;
    // The move has been shown once more.
    void shown(const stage::Move& move);
    // How often a move has been shown.
    int times_shown(const stage::Move& move) const;
    // When a move was first seen on the screen.
    double since(const stage::Move& move) const;

private:
    using Key = std::pair<std::uint64_t, stage::Move::Kind>;
    struct Seen {
        double since = 0;
        int shown = 0;
    };
    static Key key_of(const stage::Move& move);
    std::map<Key, Seen> seen_;
};

}  // namespace game
