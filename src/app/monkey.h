#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/autoplay.h"

namespace app {

struct Product;

// What must hold on any stage whatever a child has done, as lines naming each broken rule: no
// routine or tween left on a destroyed object or component, the object count within
// `max_objects`.
std::vector<std::string> broken_rules(const stage::Stage& stage, std::size_t max_objects = 5000);
// What must hold in this game: exactly one advertising service, the one the game calls, and at
// most one dish carried across scenes, which stands only in its own recipe's scenes: the one
// that made it and the tasting scene that eats it.
std::vector<std::string> broken_game_rules(const stage::Stage& stage);


struct MonkeyResult {
    bool passed = false;
    long events = 0;          // events done
    long failed_at = 0;       // the event after which a rule broke (0: none)
    std::string failure;      // what broke
    std::uint64_t frames = 0;
    double played = 0;        // game seconds that ran, not paused under an advert or dialog
    int visits = 0;           // scene visits the monkey was let loose in
    std::set<int> scenes;     // the scenes of those visits
    int ways_walked = 0;      // recipes the bot brought the monkey along to their last scene
    int recipes_finished = 0; // by the bot, to their end menus
    std::size_t most_objects = 0;
    std::size_t heap_first = 0, heap_most = 0;  // heap in use, bytes: after the first visit, at the most
};

// A child let loose on the game: the bot brings it into each scene of a recipe's way in turn
// (recipes alternating) and there it taps, long-presses, drags, mashes the back key and idles
// anywhere on the screen, for a few hundred events a visit; now and then a grown-up answers the
// consent dialog or closes an advert or the gate. Every event is numbered; after each the rules
// are checked and the game's log read for errors; the run ends with the bot finishing the
// recipe from where the monkey left it. The seed fixes everything: the same seed and count
// replays the same run, event for event.
class Monkey {
public:
    struct Seams {
        platform::ScenarioSeams overlays;
        // The advertising network fills its requests, or not: flipped between visits.
        std::function<void(bool)> set_fill;
        // Rules of the game beyond the stage's (broken_game_rules); empty: none.
        std::function<std::vector<std::string>()> rules;
    };

    Monkey(platform::HeadlessGame& game, Seams seams, unsigned seed);

    MonkeyResult run(long events);
    // The event being done now (1 for the first): what a crash report names.
    long event() const { return event_; }

private:
    MonkeyResult run_events(long events);
    MonkeyResult fail(const std::string& why);
    void one_event();
    std::string check();
    float uniform(float lo, float hi);
    int between(int lo, int hi);
    bool chance(double p);

    platform::HeadlessGame& game_;
    Seams seams_;
    unsigned seed_;
    std::mt19937 rng_;
    platform::Autoplay bot_;
    long event_ = 0;
    std::uint64_t first_frame_ = 0;
    double first_time_ = 0;
    MonkeyResult result_;
};

}  // namespace app
