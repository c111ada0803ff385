#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "stage/math.h"

namespace stage {

class Stage;
class StageObject;

// Tap-to-place, for hands too small or too unsteady to hold a drag to its end, and the held
// forms of rubbing and stirring. It reads the pointer the platform writes and gives the scene a
// finger of its own for the frame: a thing that is lifted stays held by that finger while the
// real one is up, and is carried onto its place by it, so every drop goes through the drag's
// own press, steps and release (its sounds, its rules, its counters). The scenes know nothing
// of it.
//
// With it on:
// - a tap on a thing a drag offers lifts it: the finger keeps it pressed, a little raised;
// - a tap on one of its places (a drop target of its rules on the screen) carries it there;
// - a tap on the lifted thing again, or anywhere else, lets it go back (a tap on another thing
//   to drag lifts that one instead); a drag still works as before, lifted or not;
// - a finger held still on a rubbing surface or a stirring zone does the work at a child's pace,
//   until the finger moves (it rubs or stirs itself) or lets go.
// Whether it is on or off, lift/place/put_back do the same steps for other ways of choosing
// (keys, a switch); nothing under a veil takes any of it.
class TapToPlace {
public:
    // A real press moved no further than this (world units) is a tap.
    static constexpr float tap_slop = 0.25f;
    // A finger held still this long on a rubbing surface or stirring zone starts the work.
    static constexpr double hold_delay_s = 0.35;
    // How high a lifted thing rises, and in how long.
    static constexpr float rise_height = 0.2f;
    static constexpr double rise_s = 0.12;
    // How long the carry onto a place takes.
    static constexpr int glide_frames = 10;
    // The held rub's finger speed (world units a second), and the held stir's strokes a second.
    static constexpr float rub_speed = 3.0f;
    static constexpr float stir_strokes = 1.2f;

    bool on() const { return on_; }
    // Switching off lets a lifted thing go back.
    void set_on(bool on);

    // What is lifted now (held by the game's finger, waiting for its place), or nothing.
    StageObject* lifted() const;
    // The places the lifted thing may go: its drop targets on the screen.
    const std::vector<StageObject*>& places() const { return places_; }
    // How far a lifted thing has risen, 0 to 1, and how high that is (world units); 0 once a
    // real finger or the carry onto its place moves it.
    float risen() const;
    float raised() const;
    // The finger is doing a held rub or stir.
    bool working() const { return state_ == State::Working; }
    // A real finger held still on a rubbing surface or a stirring zone: where it went down, and
    // how far along the hold is (0 as it goes down, 1 once the work begins and while it goes on).
    struct Hold {
        Vec2 at;
        float progress = 0;
    };
    std::optional<Hold> hold() const;
    // Where the game's own finger was in the last frame it was the scene's (world units).
    Vec2 finger() const { return finger_; }

    // The steps of a tap, for other ways of choosing. lift: o must be what a drag offers now,
    // within reach; place: one of places(). False when the step cannot be taken now.
    bool lift(const Stage& stage, StageObject& o);
    bool place(StageObject& target);
    void put_back();

    // Called by the stage: before the pointer goes to the scene (puts the game's finger into
    // the input for this frame), after the frame (gives the platform's pointer back), and in a
    // frame the game is paused (an advert covers it: what was lifted goes back).
    void before_frame(Stage& stage);
    void after_frame(Stage& stage);
    void paused(bool real_held);

private:
    enum class State {
        Idle,         // the finger is the real one
        Passthrough,  // a real press that is a drag, a rub or a button: the finger is the real one until it lifts
        Watch,        // a real press on a thing to drag: a tap lifts it, a move drags it
        Lifting,      // the game's finger goes down on a thing chosen by lift()
        Lifted,       // the game's finger holds the thing up
        Touching,     // a real press on the lifted thing: a move drags it, a tap puts it back
        Gliding,      // the game's finger carries the thing onto its place
        Swallow,      // the real press was a tap-to-place: nothing more of it reaches the scene
        HeldWatch,    // a real press on a rubbing surface or a stirring zone, held still so far
        Regrip,       // the game's finger lets go where the real one pressed, to take the stirrer
        Working,      // the game's finger rubs or stirs
    };
    enum class Work { Rub, Stir };

    void idle_press(Stage& stage, Vec2 at);
    void lifted_press(Stage& stage, Vec2 at);
    bool refresh_places(const Stage& stage);
    void rise();
    void work(Stage& stage);
    void let_go();
    void clear();
    bool still_held(const Stage& stage) const;
    std::optional<std::size_t> place_at(const Stage& stage, Vec2 at) const;
    std::vector<StageObject*> drop_targets(const Stage& stage, const StageObject& o) const;

    bool on_ = false;
    State state_ = State::Idle;
    double now_ = 0;

    // The real pointer, as the platform wrote it, and as it was the frame before.
    Vec2 real_screen_{};
    bool real_held_ = false;
    bool real_was_held_ = false;
    Vec2 real_world_{};
    Vec2 real_press_{};  // where the real press went down
    double real_press_at_ = 0;
    bool real_moved_ = false;

    // The game's finger.
    Vec2 finger_{};
    bool finger_held_ = false;

    StageObject* object_ = nullptr;  // lifted, watched or stirred
    std::uint64_t serial_ = 0;
    std::vector<StageObject*> places_;
    Vec2 base_{};        // where the finger holds a lifted thing before it rises
    Vec2 touch_from_{};  // the finger where a real press on the lifted thing went down
    bool rewatch_ = false;  // the tap that let it go was on another thing to drag
    double lifted_at_ = 0;
    Vec2 glide_from_{}, glide_to_{};
    int glide_frame_ = 0;

    Work work_ = Work::Rub;
    Vec2 work_from_{};     // the real finger where the work began
    Vec2 grip_offset_{};   // the stirrer's position less the finger, at its press
    Vec2 stir_centre_{};
    float stir_reach_ = 0;
    double work_started_ = 0;
};

}  // namespace stage
