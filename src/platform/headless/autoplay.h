#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/driven_game.h"
#include "platform/headless/scenario.h"
#include "stage/moves.h"
#include "stage/scene_data.h"

namespace platform {

// One recipe's way through the scene list: from the recipe choice, each scene of the recipe
// (its scene file's "recipe") whose back key leads to the one before, up to the tasting scene
// (it has no back key) or up to a scene that is not built yet.
struct RecipePath {
    std::string name;         // the recipe its scene files name ("recipe": "cake")
    int choice = -1;          // the recipe choice it starts from
    std::vector<int> scenes;  // its scenes in the order they are played
    // The last scene is the tasting scene: the recipe ends in its end menu. Otherwise it ends
    // where the last scene built asks for the next one.
    bool complete = false;
    int last() const { return scenes.back(); }
};

// Every recipe of the scene list, in the order of their first scenes.
std::vector<RecipePath> recipe_paths(const std::vector<stage::SceneData>& scenes);

// What the highlight of play by keys shows, as the bot playing by keys sees it.
struct HighlightSeen {
    struct Item {
        stage::StageObject* object = nullptr;
        stage::Move::Kind kind = stage::Move::Kind::Tap;
        bool place = false;     // a place for the thing chosen before
        bool put_back = false;  // the place that puts it back
        bool marked = false;    // the thing pulses
    };
    std::vector<Item> items;
    std::optional<std::size_t> at;  // the item it is on
    bool showing = false;
    bool busy = false;  // it is doing what was chosen
};

struct AutoplayResult {
    bool finished = false;
    std::string failure;  // the scene and what the bot waited for, when it gave up
    int scene = -1;       // where it ended
    double seconds = 0;   // game seconds it played
};

// A machine that plays the game as a child does, by pointer and back key alone. It reads the
// screen: the overlays a grown-up answers (consent, adverts, the grown-up gate, which it
// closes), the object that pulses, the tap buttons that are on and in reach and that play on,
// what the components offer (drags onto their targets, steering, presses, rubbing) and the
// scroll rows. The seed picks among the things offered and moves its hand: where it grips,
// detours, drops let go of on the way, pauses.
class Autoplay {
public:
    struct Seams {
        ScenarioSeams overlays;  // consent, adverts and the gate
        // A picture of the screen as it is now (the storyboard); empty: none.
        std::function<void(const std::string& name)> picture;
        // What the hint hand shows now. Given, the bot reads nothing else of the scene: it does
        // what the hand shows (taps where it taps, drags where it carries, rubs, stirs and
        // swipes along its way), and waits while it shows nothing.
        std::function<std::optional<stage::Gesture>()> hint = {};
        // Play by keys: given, the bot touches nothing and presses only these keys or buttons
        // (by the names scripts use): `next` moves the highlight (none: one switch, the
        // highlight moves on by itself), `choose` chooses, `back` is the back key (none: the
        // way back is chosen on the screen too).
        struct Keys {
            std::function<HighlightSeen()> seen;
            std::function<bool(const std::string& name)> press;
            std::vector<std::string> next;  // one of them, the seed says which
            std::vector<std::string> choose;
            std::string back;
        } keys = {};
        // Taps only, with tap-to-place on: a drag is a tap on the thing and a tap on its place,
        // rubbing and stirring a finger held still; rows move by their arrows.
        bool taps_only = false;
    };

    Autoplay(DrivenGame& game, Seams seams, unsigned seed);

    // Plays from wherever the game is to the end of the recipe. Gives up, saying on which scene
    // and what it waited for, when nothing has moved on for `patience` game seconds.
    AutoplayResult play(const RecipePath& recipe, double patience = 30);
    // The same, up to the moment the game has settled in `scene` of the recipe's way (the
    // recipe choice or one of its scenes).
    AutoplayResult reach(const RecipePath& recipe, int scene, double patience = 30);
    // From wherever the recipe left the game back to the main menu, as a child leaves it: the end
    // menu's way home (or again), else the back key.
    AutoplayResult go_home(const RecipePath& recipe, double patience = 30);
    // Whether the recipe's end is reached: its end menu shows, or its last scene built has asked
    // for the next one.
    bool at_end(const RecipePath& recipe) const;
    // One thing a child does next on the screen as it is; the monkey brings the game along with it.
    void move(const RecipePath& recipe);

private:
    using Option = stage::Move;
    AutoplayResult play_until(const RecipePath& recipe, double patience, const std::function<bool()>& done,
                              const std::string& goal);
    std::vector<Option> options() const;
    std::string signature() const;
    std::optional<stage::Vec2> grip(const stage::StageObject& o, const stage::Bounds& within) const;
    bool answer_overlays();
    bool answer_overlay_showing() const;
    void carry(const Option& o);
    void steer(const Option& o);
    void rub(const Option& o);
    void swipe(const Option& o);
    void press_and_release(stage::Vec2 at);
    void glide(stage::Vec2 to);
    void pause();
    void follow_hint();
    // One press of a key, or a moment's wait for the highlight, as one who plays by keys does.
    void by_keys(const RecipePath* recipe, bool going_home);
    std::optional<std::size_t> key_target(const HighlightSeen& seen, const RecipePath* recipe, bool going_home);
    void play_by_taps(const std::vector<Option>& all);
    void hold_still(stage::Vec2 at, const Option& o);
    void storyboard(const RecipePath& recipe);
    bool alive(const stage::StageObject* o, std::uint64_t serial) const;
    float uniform(float lo, float hi);
    int between(int lo, int hi);
    bool chance(double p);

    DrivenGame& game_;
    Seams seams_;
    std::mt19937 rng_;
    // The buttons that led off the recipe's way (scene, button): a child who picked the other
    // dish goes back and picks again.
    std::set<std::pair<int, std::string>> wrong_turns_;
    std::pair<int, std::string> last_tap_{-1, ""};  // the last button tapped in this scene visit
    std::set<int> careful_;  // scenes where it waits to see what each tap does
    int arrived_in_ = -1;           // the scene the bot is in
    std::uint64_t arrived_ = 0;     // the frame it came there
    int pictured_scene_ = -1;
    int pictures_in_scene_ = 0;
    double scene_started_ = 0;
    double last_picture_ = 0;
    std::string pictured_marks_;
    // What the bot playing by keys means to choose (an item of the highlight's round), since when.
    const stage::StageObject* aim_ = nullptr;
    std::uint64_t aim_serial_ = 0;
    bool aim_place_ = false;
    std::size_t aim_at_ = 0;
    std::uint64_t aimed_ = 0;
    // The round as last seen (its things, in order), the frame it last changed, the last choice's frame.
    std::string round_;
    std::uint64_t round_changed_ = 0;
    std::uint64_t chosen_at_ = 0;
    // The round's things when the last thing was chosen (not a place): what comes on after is new.
    std::set<std::string> before_choice_;
    // What it has chosen in each scene (scene, name): a child tries what it has not tried yet.
    std::set<std::pair<int, std::string>> tried_;
};

}  // namespace platform
