/*
 * Turns the stage's present state into lists of moves by testing buttons, component offers and
 * scroll rows against what the screen shows and a press can reach. playable_moves gathers the
 * moves that play on; reachable_moves starts from that list and appends the others. Nothing is
 * kept between calls, so a list describes only the moment it was made. Its moves hold plain
 * pointers to the stage's objects and must not outlive them.
 */
#include "stage/moves.h"

#include <algorithm>

#include "stage/reach.h"
#include "stage/stage.h"

namespace stage {
namespace {

// has_collider() is asked before collider() is read, so an object without one is simply not
// pressable.
bool pressable_now(const StageObject& o) {
    return o.active() && !o.destroy_pending() && o.has_collider() && o.collider().enabled;
}

}  // namespace

std::string Move::describe() const {
    // Indexed by the number of Move::Kind, so the words must stay in the order of that enum: Tap
    // is 0, Carry is 6.
    static const char* const verbs[] = {"tap", "drag", "steer", "press", "rub", "swipe", "carry"};
    std::string out = std::string(verbs[static_cast<int>(kind)]) + " " + object->name();
    // The first target follows "onto" and later ones "or", as in "drag Milk onto Cup or Bowl".
    for (const StageObject* t : targets) out += (t == targets.front() ? " onto " : " or ") + t->name();
    if (kind == Kind::Rub) out += " over " + std::to_string(spots.size()) + " spots";
    if (marked) out += " (pulsing)";
    return out;
}

Bounds shrunk(const Bounds& b, float keep) {
    // Half of `keep` is taken because the result is measured from the centre: a side from 0 to 4
    // with keep 0.8 has centre 2 and half 1.6, so it becomes 0.4 to 3.6.
    const Vec2 c = b.center(), half = b.size() * (keep / 2);
    return {c - half, c + half};
}

std::optional<Bounds> overlap(const Bounds& a, const Bounds& b) {
    const Bounds o{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                   {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    // Boxes that only touch count as apart: sides 0 to 2 and 2 to 5 give min 2 and max 2, an area
    // with no width to press.
    if (o.min.x >= o.max.x || o.min.y >= o.max.y) return std::nullopt;
    return o;
}

std::optional<Vec2> reach_point(const Stage& st, const StageObject& o, const Bounds& within) {
    auto reaches = [&](Vec2 p) { return on_screen(st, p) && !unreachable_at(st, o, p); };
    // A tenth is left off at each edge, so the point found is never right on the border of
    // `within`.
    const Bounds inner = shrunk(within, 0.8f);
    if (reaches(inner.center())) return inner.center();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Samples lie at the middles of a 5 by 5 grid's cells, at 10, 30, 50, 70 and 90
            // percent of each inner side. The search goes up one column before moving to the next.
            const Vec2 p{inner.min.x + inner.size().x * (static_cast<float>(i) + 0.5f) / 5,
                         inner.min.y + inner.size().y * (static_cast<float>(j) + 0.5f) / 5};
            if (reaches(p)) return p;
        }
    return std::nullopt;
}

std::vector<Move> playable_moves(const Stage& st) {
    const Offers offers = st.offers();
    std::vector<Move> out;
    for (StageObject* o : st.objects()) {
        if (!pressable_now(*o) || !o->has_button() || !o->button().enabled) continue;
        // A button whose way is not known compares unequal to Plays and is left out.
        if (st.button_way(*o) == Handlers::Way::Plays && reach_point(st, *o, shown_collider(*o)))
            out.push_back({.kind = Move::Kind::Tap, .object = o, .marked = offers.is_marked(*o)});
    }
    for (const Offer& offer : offers.all()) {
        // The null test must come first, as the tests after it and is_marked dereference the
        // object.
        StageObject* o = offer.object;
        // Rubbing is done over the spots, not on the object that counts them.
        if (!o || (offer.kind == Offer::Kind::Rub ? !o->active() : !pressable_now(*o))) continue;
        const bool marked = offers.is_marked(*o);
        switch (offer.kind) {
            case Offer::Kind::Drag: {
                std::vector<StageObject*> targets;
                for (StageObject* t : offer.targets)
                    if (on_screen(st, t->renderer_bounds().center())) targets.push_back(t);
                // A drag needs both ends: somewhere to drop it and a point to take hold of it.
                if (!targets.empty() && reach_point(st, *o, shown_collider(*o)))
                    out.push_back({.kind = Move::Kind::Drag, .object = o, .targets = targets, .marked = marked});
                break;
            }
            case Offer::Kind::Steer:
                if (reach_point(st, *o, shown_collider(*o)))
                    out.push_back({.kind = Move::Kind::Steer, .object = o, .area = offer.area, .marked = marked});
                break;
            case Offer::Kind::Press:
                // The area is narrowed to the part on the collider before reach is tested, and the
                // move keeps that part: an area from 0 to 4 over a collider from 3 to 6 leaves 3
                // to 4.
                if (const auto area = overlap(offer.area, shown_collider(*o)); area && reach_point(st, *o, *area))
                    out.push_back({.kind = Move::Kind::Press, .object = o, .area = *area, .marked = marked});
                break;
            case Offer::Kind::Rub:
                if (!offer.spots.empty())
                    out.push_back({.kind = Move::Kind::Rub, .object = o, .spots = offer.spots, .marked = marked});
                break;
            case Offer::Kind::Carry:
                // The finger goes down on the object and up inside the area, so each is checked on
                // its own.
                if (on_screen(st, offer.area.center()) && reach_point(st, *o, shown_collider(*o)))
                    out.push_back({.kind = Move::Kind::Carry, .object = o, .area = offer.area, .marked = marked});
                break;
            case Offer::Kind::Swipe:
                if (reach_point(st, *o, offer.area))
                    out.push_back({.kind = Move::Kind::Swipe, .object = o, .area = offer.area});
                break;
        }
    }
    // Rows wider than their view: the items slid out come back with a swipe.
    for (StageObject* o : st.objects()) {
        if (!o->active() || o->destroy_pending() || !o->has_scroll()) continue;
        const ScrollView& row = o->scroll();
        // Content that fits has nothing to slide: 6 wide in a view of 4 gives a swipe, 4 in 4 does
        // not.
        if (row.content_width <= row.viewport.x) continue;
        const Vec2 c = o->position().xy(), half = row.viewport * 0.5f;
        if (!on_screen(st, c)) continue;
        out.push_back({.kind = Move::Kind::Swipe, .object = o, .area = Bounds{c - half, c + half}});
    }
    return out;
}

std::vector<Move> reachable_moves(const Stage& st) {
    std::vector<Move> out = playable_moves(st);
    const Offers offers = st.offers();
    for (StageObject* o : st.objects()) {
        if (!pressable_now(*o) || !o->has_button() || !o->button().enabled) continue;
        const auto way = st.button_way(*o);
        // Plays is excluded because playable_moves has already listed those buttons, so none
        // appears twice.
        if (way && *way != Handlers::Way::Plays && reach_point(st, *o, shown_collider(*o)))
            out.push_back({.kind = Move::Kind::Tap, .object = o, .marked = offers.is_marked(*o)});
    }
    for (StageObject* o : offers.asides()) {
        // The search covers the whole list so far, including presses this loop added, so an object
        // set aside twice, or already part of another move, gets no second entry.
        const bool taken = std::any_of(out.begin(), out.end(), [o](const Move& m) { return m.object == o; });
        if (!taken && pressable_now(*o) && reach_point(st, *o, shown_collider(*o)))
            out.push_back({.kind = Move::Kind::Press, .object = o, .area = shown_collider(*o), .marked = offers.is_marked(*o)});
    }
    return out;
}

}  // namespace stage
