#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "stage/moves.h"

namespace stage {
class Stage;
class StageObject;
}  // namespace stage

namespace game {

struct Settings;

// One thing the highlight can stand on: a move the screen offers, or, once a drag, a carry or a
// row is chosen, one of the places it may go.
struct ScanItem {
    stage::Move move;                      // what choosing it does; for a place, the move it ends
    stage::StageObject* object = nullptr;  // what it rings: the thing, a drop target, an overlay's button
    std::uint64_t serial = 0;              // of that object, so a new one made where it stood is not taken for it
    stage::Bounds bounds{};                // what the highlight rings
    bool aside = false;                    // leads aside, back or out: no step of the play
    bool place = false;                    // a place for the thing chosen before
    bool put_back = false;                 // the place that puts the chosen thing back where it was
    stage::Vec2 at{};                      // a place's point: where the thing's position lands (a drag) or the finger lets go
};

// Play without a pointer: a highlight in front of the game steps through what the screen offers
// (the stage's reachable moves, or a grown-ups' overlay's buttons while one shows), in reading
// order, starting on the pulsing thing. Next and Previous move it; Choose does what a finger
// would do there, through the same pointer the scenes read, so a scene cannot tell it from a
// child's hand: a tap, a press, a rub over the spots, a stir round the bowl. A chosen drag (or
// carry, or row) first rings the thing and then steps through the places its rules accept and
// the way back; choosing a place carries it there. With switch scanning on, the highlight moves
// on by itself every scan step and the one switch only chooses.
//
// The gamepad's Start presses the pause button (or closes the open menu); digit keys press the
// grown-up gate's keys. Its pictures are two overlays: "Scan_Ring" round what is chosen next,
// "Scan_Held" (mint) round the thing waiting for its place.
class Scanner {
public:
    // The buttons of the grown-ups' overlay showing in front of the game (the consent dialog, an
    // advert, the gate), in the order they are offered; nothing while none shows.
    using OverlayButtons = std::function<std::optional<std::vector<stage::StageObject*>>()>;
    // The grown-up gate's key of a digit while the gate shows; null otherwise.
    using GateKey = std::function<stage::StageObject*(int digit)>;

    // The settings are read at every frame: switching scanning or its step on the fly holds at once.
    explicit Scanner(const Settings& settings) : settings_(settings) {}
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    void attach(stage::Stage& stage);
    // A new stage, even one that happens to stand where the old one stood in memory.
    void attach_new(stage::Stage& stage);
    void set_overlays(OverlayButtons buttons, GateKey gate_key);
    // Once a frame before the stage's frame and before the overlays read the pointer: takes the
    // frame's keys and buttons, and moves the pointer while it does a chosen move.
    void tick(double seconds);

    // Whether the highlight is on the screen (switch scanning, or a key pressed since the last
    // press of a finger or the mouse).
    bool showing() const { return shown_; }
    const std::vector<ScanItem>& items() const { return items_; }
    // What the highlight is on; null when there is nothing to stand on.
    const ScanItem* current() const;
    std::optional<std::size_t> at() const { return at_; }
    // A chosen thing waits for its place.
    bool holding() const { return held_.has_value(); }
    // Its finger is doing a chosen move; keys wait for it to end.
    bool busy() const { return !script_.empty() || stirring_.has_value(); }

private:
    struct Step {
        stage::Vec2 at;
        bool held;
    };
    void refresh();
    std::vector<ScanItem> things() const;
    std::vector<ScanItem> places(const stage::Move& move) const;
    void choose();
    void move_by(int step);
    void pause_key();
    void press(stage::Vec2 at);
    void carry(const stage::Vec2 from, const stage::Vec2 to);
    void stir(const stage::Move& move);
    void drive();
    void draw(double seconds);

    const Settings& settings_;
    stage::Stage* stage_ = nullptr;
    OverlayButtons overlay_buttons_;
    GateKey gate_key_;

    bool shown_ = false;
    std::vector<ScanItem> items_;
    std::optional<std::size_t> at_;
    std::optional<ScanItem> held_;          // the chosen thing that waits for its place
    const stage::StageObject* on_ = nullptr;  // what the highlight was on, kept across refreshes
    std::uint64_t on_serial_ = 0;
    stage::Vec2 on_at_{};
    std::size_t press_turn_ = 0;            // which point of a surface the next press goes to
    double since_step_ = 0;
    double chosen_at_ = -10;                // when the last choice was made (clock seconds)
    std::vector<std::pair<const stage::StageObject*, std::uint64_t>> at_choice_;  // the round then                 // seconds the highlight has stood where it is
    double clock_ = 0;
    bool was_held_ = false;                 // the pointer as the platform left it, last frame
    std::deque<Step> script_;               // the finger's frames still to come
    std::deque<int> digits_;                // digit keys typed, still to press on the gate
    std::optional<stage::Move> stirring_;   // a stir goes on while the bowl still asks for it
    int stir_frames_ = 0;

    stage::StageObject* ring_ = nullptr;
    stage::StageObject* held_ring_ = nullptr;
};

}  // namespace game
