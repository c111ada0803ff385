#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stage/math.h"
#include "stage/overlay.h"

namespace stage {
class Stage;
class StageObject;
}  // namespace stage

namespace game {

// The grown-up gate: before the game opens an outside address or lets the consent answer be
// given or revoked, it asks for three digits, said in words ("tap four, seven, two"), tapped in
// order on a pad. A child who cannot read gets through by chance once in a thousand tries. A
// solved gate goes on with what was asked; a wrong answer, the close button or the back key
// forgets it and leaves the game as it was. While it shows, the game is paused under it and
// it takes the pointer itself, like the advertising network's overlays.
//
// Off (the product's settings say so), it lets everything through at once.
class ParentalGate {
public:
    static constexpr int digits = 3;

    ParentalGate(bool on, unsigned seed) : on_(on), rng_(seed) {}
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    // Every sprite the gate draws.
    static const std::vector<std::string>& sprites();

    bool on() const { return on_; }
    void set_on(bool on) { on_ = on; }

    // The stage it draws on. Another stage forgets what was drawn and asked on the old one.
    void attach(stage::Stage& stage);
    // A new stage, even one that happens to stand where the old one stood in memory.
    void attach_new(stage::Stage& stage);
    // Once a frame, before the stage's frame: the pointer and the back key on the gate.
    void tick();

    // Runs `then` once a grown-up has solved the gate, or at once when the gate is off. `what`
    // names what waits behind it, for the log. `then` runs at the start of a frame; the game is
    // paused while the gate shows, so the scene that asked is still the one running (a new stage
    // forgets what was asked). An error in it is logged, as a handler's is. While the gate
    // shows, another ask is logged and dropped.
    void ask(const std::string& what, std::function<void()> then);

    bool showing() const { return root_ != nullptr; }
    // What a script or a test taps: the keys of the right answer or of a wrong one, in order,
    // and the close button; nothing while the gate is not showing.
    std::vector<stage::Vec2> keys_for(bool right) const;
    std::optional<stage::Vec2> close_button() const;

private:
    void show();
    void close(const std::string& why);
    void press_key(int digit);

    bool on_;
    std::mt19937 rng_;
    stage::Stage* stage_ = nullptr;
    std::string what_;
    std::function<void()> then_;
    std::vector<int> answer_;
    std::vector<int> tapped_;

    stage::StageObject* root_ = nullptr;
    stage::StageObject* veil_ = nullptr;
    stage::StageObject* shown_answer_ = nullptr;
    stage::StageObject* close_ = nullptr;
    std::vector<stage::StageObject*> keys_;  // by digit, 0 to 9
    stage::OverlayTaps taps_;
    bool paused_game_ = false;
};

struct GameContext;

// `then` once the context's gate lets it through (at once with no gate, or with the gate off).
void behind_gate(const GameContext& context, const std::string& what, std::function<void()> then);

}  // namespace game
