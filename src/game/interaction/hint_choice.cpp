#include "game/interaction/hint_choice.h"

#include <algorithm>
#include <tuple>

#include "game/frame/get_name.h"
#include "stage/reach.h"
#include "stage/stage_object.h"

namespace game {
namespace {

using Kind = stage::Move::Kind;

// Buttons that came within this many seconds of each other came together.
constexpr double together_s = 1.0;

int rank(const stage::Move& m) {
    if (m.marked && m.kind != Kind::Swipe) return 0;
    switch (m.kind) {
        case Kind::Press: return 1;
        case Kind::Drag:
        case Kind::Steer:
        case Kind::Rub: return 2;
        case Kind::Tap: return 3;
        // The item's own tap shows the step as well, in the one gesture every panel takes.
        case Kind::Carry:
        case Kind::Swipe: return 4;
    }
    return 4;
}

float area_of(const stage::Move& m) {
    if (!m.object->has_collider()) return 0;
    const stage::Vec2 size = stage::shown_collider(*m.object).size();
    return size.x * size.y;
}

}  // namespace

HintChoice::Key HintChoice::key_of(const stage::Move& move) { return {move.object->serial(), move.kind}; }

void HintChoice::look(const std::vector<stage::Move>& moves, double now) {
    for (const stage::Move& m : moves) seen_.try_emplace(key_of(m), Seen{now, 0});
}

void HintChoice::shown(const stage::Move& move) { ++seen_[key_of(move)].shown; }

int HintChoice::times_shown(const stage::Move& move) const {
    const auto it = seen_.find(key_of(move));
    return it == seen_.end() ? 0 : it->second.shown;
}

double HintChoice::since(const stage::Move& move) const {
    const auto it = seen_.find(key_of(move));
    return it == seen_.end() ? 0 : it->second.since;
}

std::optional<stage::Move> HintChoice::next(const std::vector<stage::Move>& moves) const {
    if (moves.empty()) return std::nullopt;
    auto seen = [&](const stage::Move& m) {
        const auto it = seen_.find(key_of(m));
        return it == seen_.end() ? Seen{} : it->second;
    };
    // Each time a move is shown it steps back two ranks: a pulse passed by twice, or a step
    // done that stays on offer (a topping put on can be put on again), gives way to the rest.
    auto score = [&](const stage::Move& m) { return rank(m) + 2 * seen(m).shown; };
    std::vector<const stage::Move*> pool;
    for (const stage::Move& m : moves) pool.push_back(&m);
    const int best = score(**std::min_element(pool.begin(), pool.end(), [&](auto* a, auto* b) { return score(*a) < score(*b); }));
    std::erase_if(pool, [&](const stage::Move* m) { return score(*m) != best; });
    const int fewest =
        seen(**std::min_element(pool.begin(), pool.end(), [&](auto* a, auto* b) { return seen(*a).shown < seen(*b).shown; })).shown;
    std::erase_if(pool, [&](const stage::Move* m) { return seen(*m).shown != fewest; });
    double newest = 0;
    for (const stage::Move* m : pool) newest = std::max(newest, seen(*m).since);
    std::erase_if(pool, [&](const stage::Move* m) { return seen(*m).since < newest - together_s; });
    // A choice among things reports its name when pressed; the arrows that slide a row do not.
    auto order = [&](const stage::Move* m) { return std::make_tuple(m->object->get_component<GetName>() ? 0 : 1, -area_of(*m)); };
    return **std::min_element(pool.begin(), pool.end(), [&](auto* a, auto* b) { return order(a) < order(b); });
}

}  // namespace game
