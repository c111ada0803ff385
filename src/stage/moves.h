#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stage/math.h"

namespace stage {

class Stage;
class StageObject;

// One thing a player can do on the screen as it is now: a tap button that plays on, or what a
// component offers, where a finger reaches it. The autoplay bot chooses among these, and the
// hint hand shows one of them, so a scene needs no word of its own for either.
struct Move {
    enum class Kind { Tap, Drag, Steer, Press, Rub, Swipe, Carry };
    Kind kind = Kind::Tap;
    StageObject* object = nullptr;
    std::vector<StageObject*> targets{};  // a drag's drop targets that are on the screen
    Bounds area{};                        // where to steer, press, swipe or let a carried thing go
    std::vector<Vec2> spots{};            // what a rub passes over
    bool marked = false;                  // the object pulses: the next thing to touch

    // "drag Milk onto Milk_Indication (pulsing)"
    std::string describe() const;
};

// A move as a hint shows it: the fingertip goes down on the first point of `path`, passes the
// others while held and lets go on the last (a tap or a press: one point).
struct Gesture {
    Move::Kind kind = Move::Kind::Tap;
    StageObject* object = nullptr;
    std::vector<Vec2> path{};
    // Shown as tap-to-place does it: a drag as a tap on the thing and a tap on the last point,
    // a rub or a stir as a finger held still (on `held`) while the work goes on.
    bool by_taps = false;
    Vec2 held{};
};

// Every move the screen offers now, in the order the objects were made: the tap buttons first,
// then the components' offers, then the rows wider than their view.
std::vector<Move> playable_moves(const Stage& stage);

// Everything a press can reach now, for a player who steps through the screen: the moves that
// play on, then the tap buttons that lead aside, back or outside and the presses set aside
// (the pause menu), in the order the objects were made. A tap button leads anywhere, so each is
// a Tap; a press set aside is a Press over its collider.
std::vector<Move> reachable_moves(const Stage& stage);

// A point of `within` where a press reaches o, on the screen: the middle of its inner part,
// else the first of a grid over it that does.
std::optional<Vec2> reach_point(const Stage& stage, const StageObject& o, const Bounds& within);

// The part of the bounds about its centre that keeps `keep` of each side.
Bounds shrunk(const Bounds& b, float keep);
// Where two bounds overlap; nothing when they do not.
std::optional<Bounds> overlap(const Bounds& a, const Bounds& b);

}  // namespace stage
