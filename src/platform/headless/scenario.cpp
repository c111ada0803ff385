/*
 * Runs a script against a headless game, one command a line, and stops at the first line that does
 * not hold. command_for finds the table entry whose words begin the line, the entry's reader turns
 * the rest into checked values, and its action drives the game or looks at it. What went wrong
 * comes back as an Outcome or as a thrown Failed, and execute makes the same kind of text of both.
 * Input carries over between lines: a press stays held until a later line releases it.
 */
#include "platform/headless/scenario.h"

#include "stage/reach.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <istream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "stage/errors.h"
#include "stage/printable_text.h"
#include "stage/scene_ref.h"
#include "stage/std_compat.h"

namespace platform {
namespace {

using stage::StageObject;
using stage::Vec2;
using stage::Vec3;

// A failed command: what was seen instead.
struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Four significant digits: 0.33333 shows as 0.3333, and 1000 still shows in full, while 12346
// becomes 1.235e+04.
std::string fmt(double v) {
    std::ostringstream s;
    s << std::setprecision(4) << v;
    return s.str();
}

// A word of the script as a message shows it: a script is any file at all, and its words reach
// the terminal escaped and cut short.
std::string in_quotes(const std::string& text) { return "\"" + stage::printable_text(text) + "\""; }
// Without quotes, for words that have already been read as numbers.
std::string shown(const std::string& word) { return stage::printable_text(word); }

// A failing line as the runner gives it back: the commands are under eighty characters, and a
// runaway line is cut.
constexpr std::size_t max_line_shown = 200;

// Where a number on a line may lie. A number out of its kind's range fails on its own line: a
// negative or endless wait would pass having run no frame, an endless frame count or scene index
// would not fit the whole number it becomes.
constexpr double max_wait_seconds = 600;  // ten minutes of game time
constexpr int max_frames = 36'000;        // ten minutes at 60 fps
constexpr int max_draw_order = 10'000;
constexpr int max_count = 1'000'000;
constexpr double max_coordinate = 1000;   // world units; the play area is 10 high

// The words of a line, split at white space, with readers that check what they read. A reader
// throws Failed on a word that is missing, malformed or out of range, so one that returns has
// given usable values. Indexes count from the first word this Args holds, which for a command's
// reader is the first after the command's name.
class Args {
public:
    explicit Args(const std::string& line) {
        std::istringstream in(line);
        std::string w;
        while (in >> w) words_.push_back(w);
    }
    std::size_t size() const { return words_.size(); }
    // The words from word k on: what follows a command's own words.
    Args from(std::size_t k) const {
        // A k past the end gives no words rather than a failure; the reader that needs a word then
        // reports it missing.
        Args rest;
        rest.words_.assign(words_.begin() + static_cast<std::ptrdiff_t>(std::min(k, words_.size())), words_.end());
        return rest;
    }
    const std::string& word(std::size_t i) const {
        if (i >= words_.size()) throw Failed("the command needs more arguments");
        return words_[i];
    }

    // The numbers of each kind a command takes.
    double seconds(std::size_t i) const {
        const double s = number(i);
        if (!(s > 0 && s <= max_wait_seconds))
            throw Failed("a wait is more than 0 and at most " + fmt(max_wait_seconds) + " seconds, not " + shown(word(i)));
        // The game waits in whole frames, rounded to the nearest.
        if (s / HeadlessGame::frame_seconds < 0.5)
            throw Failed("a wait of " + shown(word(i)) + " s is under half a frame and would run no frame");
        // What gets here runs at least one frame: 0.009 s is 0.54 of a frame and rounds to 1,
        // while 0.008 s, 0.48 of a frame, has failed above.
        return s;
    }
    int frames(std::size_t i) const { return whole(i, 1, max_frames, "a frame count"); }
    int scene_index(std::size_t i) const { return whole(i, 0, stage::max_scene_index, "a scene index"); }
    int draw_order(std::size_t i) const { return whole(i, -max_draw_order, max_draw_order, "a draw order"); }
    int count(std::size_t i) const { return whole(i, 0, max_count, "a count"); }
    float coordinate(std::size_t i) const { return within(i, -max_coordinate, max_coordinate, "a coordinate"); }
    float scale(std::size_t i) const { return within(i, -max_coordinate, max_coordinate, "a scale"); }
    // Alphas the game steps by hand may pass 0 and 1 (the layers a blender mixes fade on below 0).
    float alpha(std::size_t i) const { return within(i, -2, 2, "an alpha"); }
    // An optional last number: 0.01 when the line leaves it out.
    float tolerance(std::size_t i) const {
        if (size() <= i) return 0.01f;
        const double v = number(i);
        // A tolerance of 0 asks for an exact match, since near also accepts a difference equal to
        // the tolerance.
        if (v < 0) throw Failed("a tolerance is 0 or more, not " + shown(word(i)));
        return static_cast<float>(v);
    }

    // The rest of the line from word i on: names may hold spaces only as the last argument.
    std::string rest(std::size_t i) const {
        // At least one word is required. An empty text would be found in every log line, and the
        // expectation would say nothing.
        if (i >= words_.size()) throw Failed("the command needs a name");
        std::string out;
        // Words are joined by single spaces whatever the line had between them, so a name with two
        // spaces in a row cannot be written.
        for (std::size_t k = i; k < words_.size(); ++k) out += (k == i ? "" : " ") + words_[k];
        return out;
    }

private:
    // Lets from() build its result out of words already split.
    Args() = default;

    // Any finite number, in decimals, with or without an exponent.
    double number(std::size_t i) const {
        const std::string& w = word(i);
        // from_chars takes no leading plus, so one is stepped over. It is kept in "+-5" and in a
        // lone "+", which makes both fail as not a number.
        const char* first = w.data() + (w.size() > 1 && w[0] == '+' && w[1] != '-' ? 1 : 0);
        const char* last = w.data() + w.size();
        double v = 0;
        const auto [end, error] = std::from_chars(first, last, v);
        // Stopping short of the word's end is a failure too: "12px" is not read as 12.
        if (error == std::errc::invalid_argument || end != last) throw Failed(in_quotes(w) + " is not a number");
        // from_chars reads "inf" and "nan" as numbers, so they are turned away here. A word such
        // as 1e999 leaves v at 0, passes this check and is caught by the next one through the
        // error code.
        if (!std::isfinite(v)) throw Failed(in_quotes(w) + " is not a finite number");
        // The game keeps every number as a float or an int.
        if (error == std::errc::result_out_of_range || std::fabs(v) > std::numeric_limits<float>::max())
            throw Failed(in_quotes(w) + " is out of range");
        return v;
    }
    float within(std::size_t i, double lo, double hi, const char* what) const {
        const double v = number(i);
        // Compared as a double, before narrowing: 1000.00001 fails against 1000, though as a float
        // it would have become 1000.
        if (v < lo || v > hi)
            throw Failed(std::string(what) + " is from " + fmt(lo) + " to " + fmt(hi) + ", not " + shown(word(i)));
        return static_cast<float>(v);
    }
    int whole(std::size_t i, int lo, int hi, const char* what) const {
        const double v = number(i);
        // Judged by value and not by spelling, so "3.0" and "3e2" are whole numbers and 2.5 is
        // not. The range check comes before the cast, which therefore fits an int.
        if (v != std::floor(v) || v < lo || v > hi)
            throw Failed(std::string(what) + " is a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not " + shown(word(i)));
        return static_cast<int>(v);
    }

    std::vector<std::string> words_;
};

// A NaN on either side is near nothing, because the comparison is then false.
bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

// What was seen when a command did not hold; nothing when it held.
using Outcome = std::optional<std::string>;

// What the commands act on: the game, the runner's seams, and the lookups they share.
struct Play {
    // References to what the runner holds, so a Play is good only for the line it was made for.
    HeadlessGame& game;
    const ScenarioSeams& seams;
    stage::Stage& st;

    // Finds inactive objects too, which the expectations about inactive and hidden ones depend on.
    StageObject& object(const std::string& name) const {
        StageObject* o = st.find_any(name);
        if (!o) throw Failed("no object " + in_quotes(name) + " in scene " + std::to_string(st.current_scene()));
        return *o;
    }
    // Among active objects, as the game's own lookups find them.
    StageObject& active_object(const std::string& name) const {
        if (StageObject* o = st.try_find(name)) return *o;
        // Throws when there is no such object at all, so the next line is reached only for one
        // that exists but is off.
        object(name);
        throw Failed(in_quotes(name) + " is not active");
    }
    void press(const StageObject& o) const {
        // Checked before any frame runs, so a press that could not reach the object leaves the
        // game untouched. A press that does reach it stays held, and only a later release ends it.
        if (auto why = stage::unpressable(st, o)) throw Failed(*why);
        game.press_at(stage::shown_centre(o));
    }
    void tap(const StageObject& o) const {
        press(o);
        game.release();
    }
    void until(const std::function<bool()>& shown, const char* what) const {
        // Looks before each frame it runs, so something already showing costs no game time. The
        // look at frame 300 comes after 300 frames, which is 5 s at 60 a second.
        for (int frame = 0; frame <= 300; ++frame) {
            if (shown()) return;
            game.step_frames(1);
        }
        throw Failed(std::string("no ") + what + " showed within 5 s");
    }
    // A seam the command needs; this build may have left it out.
    template <class... Seams>
    void needs(const char* what, const Seams&... wanted) const {
        // True when at least one of the seams is empty. Commands ask this before they call a seam,
        // since calling an empty std::function throws an exception that execute does not catch.
        if ((!wanted || ...)) throw Failed(std::string("this build has no ") + what);
    }
};

// "what (x, y)" when seen is not within tol of want.
Outcome off(const std::string& what, Vec2 seen, Vec2 want, float tol) {
    // Both axes must be within the tolerance on their own; the distance between the points is not
    // measured. With 0.1, being off by 0.09 on x and on y still passes.
    if (near(seen.x, want.x, tol) && near(seen.y, want.y, tol)) return std::nullopt;
    return what + " (" + fmt(seen.x) + ", " + fmt(seen.y) + ")";
}

// A command's arguments as read from its line, before it runs any frame.
struct Nothing {};
struct Named {
    std::string name;
};
// For move-to, the point is where the pointer ends; for drag-by, it is how far the pointer goes
// from where it is.
struct Motion {
    Vec2 to;
    int frames;
};
// Serves world position, local position and scale alike; for a scale, the point holds its x and y
// factors.
struct NamedPoint {
    std::string name;
    Vec2 at;
    float tolerance;
};
struct NamedNumber {
    std::string name;
    float value;
    float tolerance;
};
// The number is a draw order, a count of children or, for drag-to, the frames the move takes.
struct NamedCount {
    std::string name;
    int count;
};
// The name is a single word here, because the text takes the rest of the line. An object with a
// space in its name cannot be given in this form.
struct NamedText {
    std::string name;
    std::string text;
};
struct CountedText {
    int count;
    std::string text;
};
struct FieldValue {
    std::string field;
    std::string value;
};

// The readers of the argument forms, one per form the commands share.
Nothing nothing(const Args&) { return {}; }
Named name(const Args& a) { return {a.rest(0)}; }
Vec2 point(const Args& a) { return {a.coordinate(0), a.coordinate(1)}; }
Motion motion(const Args& a) { return {point(a), a.frames(2)}; }
// from(1) shifts the words so that point finds X and Y at 0 and 1, while the tolerance is counted
// on the unshifted line. "Box 1.5 2 0.1" gives Box, (1.5, 2) and 0.1.
NamedPoint named_point(const Args& a) { return {a.word(0), point(a.from(1)), a.tolerance(3)}; }
// Reads the two numbers itself instead of through point, so that a bad one is reported as a scale
// and not as a coordinate.
NamedPoint named_scale(const Args& a) { return {a.word(0), {a.scale(1), a.scale(2)}, a.tolerance(3)}; }
NamedNumber named_coordinate(const Args& a) { return {a.word(0), a.coordinate(1), a.tolerance(2)}; }
NamedNumber named_alpha(const Args& a) { return {a.word(0), a.alpha(1), a.tolerance(2)}; }
NamedCount named_order(const Args& a) { return {a.word(0), a.draw_order(1)}; }
NamedCount named_count(const Args& a) { return {a.word(0), a.count(1)}; }
NamedText named_text(const Args& a) { return {a.word(0), a.rest(1)}; }
CountedText counted_text(const Args& a) { return {a.count(0), a.rest(1)}; }
// The value may be left out and is then empty, which lets a script set or expect an empty field.
FieldValue field_value(const Args& a) { return {a.word(0), a.size() > 1 ? a.rest(1) : ""}; }
int scene_index(const Args& a) { return a.scene_index(0); }
int frames(const Args& a) { return a.frames(0); }
int count(const Args& a) { return a.count(0); }
double seconds(const Args& a) { return a.seconds(0); }

// One command: the words that name it, the arguments that follow as the README writes them,
// and how it runs: its arguments are read whole, then it acts.
struct Command {
    // Both views point at string literals, which last as long as the program. A view of a
    // temporary string would dangle once the table is built.
    std::string_view words;
    std::string_view usage;
    // Gives nothing when the command held, else what was seen; it may also throw Failed.
    std::function<Outcome(const Play&, const Args&)> run;

    // A command without arguments gets no trailing space. command_for cuts the words already typed
    // off the front of this text, so it must begin with the command's words.
    std::string form() const { return std::string(words) + (usage.empty() ? "" : " ") + std::string(usage); }
};

// Joins a reader and an action into one table entry. The action takes what the reader returns, so
// a pair that does not fit fails to compile. An action that returns nothing has held unless it
// threw; one that returns an Outcome is asked for it.
template <class Parse, class Act>
Command command(std::string_view words, std::string_view usage, Parse parse, Act act) {
    return {words, usage, [parse, act](const Play& play, const Args& a) -> Outcome {
                const auto args = parse(a);
                if constexpr (std::is_void_v<std::invoke_result_t<Act, const Play&, decltype(args)>>) {
                    act(play, args);
                    return std::nullopt;
                } else {
                    return act(play, args);
                }
            }};
}

// An expectation and its mirror ("expect visible NAME" / "expect hidden NAME") hold for opposite
// states: seen(play, argument, wanted) says what was seen when it is not what was wanted.
template <class Seen>
Command expect_either(std::string_view words, std::string_view usage, bool wanted, Seen seen) {
    // Forms such as "expect gate" have nothing after their words, and rest(0) would throw on them,
    // so they are given an empty name.
    const bool takes_argument = !usage.empty();
    return command(
        words, usage, [takes_argument](const Args& a) { return Named{takes_argument ? a.rest(0) : ""}; },
        [wanted, seen](const Play& p, const Named& n) -> Outcome { return seen(p, n.name, wanted); });
}

Outcome active(const Play& p, const std::string& name, bool wanted) {
    // An object that does not exist fails both forms: "expect inactive" is not met by one that is
    // gone, which is what "expect missing" is for.
    const bool on = p.object(name).active();
    if (on != wanted) return on ? "active" : "inactive";
    return std::nullopt;
}

Outcome visible(const Play& p, const std::string& name, bool wanted) {
    const StageObject& o = p.object(name);
    // An object without a sprite counts as hidden, and has_sprite must be asked before sprite() is
    // used. Alpha plays no part: a sprite faded to 0 is still visible here.
    const bool shown = o.active() && o.has_sprite() && o.sprite().visible && !o.sprite().cut_away;
    if (shown != wanted) return shown ? "visible" : "hidden";
    return std::nullopt;
}

Outcome logged(const Play& p, const std::string& text, bool wanted) {
    // Searches the whole log kept so far, not only what came since the last command, so an early
    // line can still fail "expect no-log".
    const bool found = p.game.logged(text);
    if (found != wanted) return found ? "a log line containing it" : "no log line containing it";
    return std::nullopt;
}

Outcome reviewed(const Play& p, const std::string&, bool wanted) {
    const int asked = p.game.services().reviews;
    // One prompt or several satisfy the expectation alike.
    if ((asked > 0) != wanted) return asked > 0 ? std::to_string(asked) + " review prompts" : "no review prompt";
    return std::nullopt;
}

Outcome gate_shown(const Play& p, const std::string&, bool wanted) {
    p.needs("grown-up gate", p.seams.gate_showing);
    // Looks at this moment only, unlike the gate commands, which wait for the gate to show.
    const bool shown = p.seams.gate_showing();
    if (shown != wanted) return shown ? "the grown-up gate is showing" : "no grown-up gate is showing";
    return std::nullopt;
}

Outcome ad_shown(const Play& p, const std::string&, bool wanted) {
    p.needs("advert overlays", p.seams.ad_showing);
    const bool shown = p.seams.ad_showing();
    if (shown != wanted) return shown ? "an advert is showing" : "no advert is showing";
    return std::nullopt;
}

Outcome highlighted(const Play& p, const std::string& name, bool wanted) {
    p.needs("highlight", p.seams.highlight);
    const auto on = p.seams.highlight();
    // An empty optional differs from every name, so this covers both no highlight at all and a
    // highlight on something else.
    if (wanted && on != name) return on ? "the highlight on " + in_quotes(*on) : "no highlight";
    if (!wanted && on) return "the highlight on " + in_quotes(*on);
    return std::nullopt;
}

// A key or a gamepad button by its name, pressed and let go.
Command pressed(std::string_view words, const char* what, const char* many,
                std::function<bool(const std::string&)> ScenarioSeams::*seam) {
    // The seam is named by a member pointer because the table is built once, while the seams
    // themselves come with the Play of each line.
    return command(words, "NAME", name, [what, many, seam](const Play& p, const Named& n) {
        p.needs(many, p.seams.*seam);
        // The seam answers false for a name it does not know, and that fails the line.
        if (!(p.seams.*seam)(n.name)) throw Failed("no " + std::string(what) + " is called " + in_quotes(n.name));
    });
}

Command scanning(std::string_view words, bool on) {
    return command(words, "", nothing, [on](const Play& p, Nothing) {
        p.needs("switch scanning", p.seams.scanning);
        // Only the on or off half is given; scan-step gives only the time.
        p.seams.scanning(on, std::nullopt);
    });
}

Outcome sound_on(const Play& p, const std::string&, bool wanted) {
    if (p.st.sound_on() != wanted) return p.st.sound_on() ? "sound on" : "sound off";
    return std::nullopt;
}

// "expect x NAME X [TOL]" and "expect y NAME Y [TOL]": one axis of the world position.
Command expect_axis(std::string_view words, std::string_view usage, const char* axis_name, float Vec3::*axis) {
    // The member pointer picks the coordinate, so one body serves both axes.
    return command(words, usage, named_coordinate, [axis_name, axis](const Play& p, const NamedNumber& w) -> Outcome {
        const float v = p.object(w.name).position().*axis;
        if (!near(v, w.value, w.tolerance)) return std::string(axis_name) + " " + fmt(v);
        return std::nullopt;
    });
}

Command consent_answer(std::string_view words, bool grant) {
    return command(words, "", nothing, [grant](const Play& p, Nothing) {
        // Both seams are asked for before the wait, so a build without the dialog fails at once
        // and not after 5 s.
        p.needs("consent dialog", p.seams.consent_showing, p.seams.answer_consent);
        p.until(p.seams.consent_showing, "consent dialog");
        p.seams.answer_consent(grant);
    });
}

// The grown-up gate answered by taps, as a grown-up ("solve") or a child ("wrong", "close") would.
Command gate_answer(std::string_view words, std::string_view answer) {
    return command(words, "", nothing, [answer](const Play& p, Nothing) {
        p.needs("grown-up gate", p.seams.gate_showing, p.seams.answer_gate);
        p.until(p.seams.gate_showing, "grown-up gate");
        // The captured view is of a literal from the table; the seam takes a string, so one is
        // made here.
        p.seams.answer_gate(std::string(answer));
    });
}

const std::vector<Command>& commands() {
    // In the README's order; a test holds the two together.
    static const std::vector<Command> table = {
        command("scene", "N", scene_index, [](const Play& p, int index) {
            p.st.load_scene(index);
            p.game.step_frames(1);
        }),
        command("wait", "S", seconds, [](const Play& p, double s) { p.game.wait(s); }),
        command("press", "NAME", name, [](const Play& p, const Named& n) { p.press(p.active_object(n.name)); }),
        command("press-at", "X Y", point, [](const Play& p, Vec2 at) { p.game.press_at(at); }),
        command("move-to", "X Y FRAMES", motion, [](const Play& p, const Motion& m) { p.game.move_to(m.to, m.frames); }),
        command("drag-to", "NAME FRAMES", [](const Args& a) { return NamedCount{a.word(0), a.frames(1)}; },
                [](const Play& p, const NamedCount& d) {
                    StageObject* held = p.st.pressed_object();
                    // Both are needed: a press that caught no object and an object without the
                    // button held down each fail.
                    if (!held || !p.st.input().primary_held) throw Failed("nothing is held");
                    StageObject& target = p.active_object(d.name);
                    // Measured from the held object to the target and not from the pointer, so the
                    // grip's offset is kept. With the pointer at (1, 1), the object at (0.5, 1)
                    // and the target's centre at (3, 4), the pointer moves by (2.5, 3) to (3.5,
                    // 4). The target is looked at once, so one that moves meanwhile is not
                    // followed.
                    const Vec2 delta = target.renderer_bounds().center() - held->position().xy();
                    p.game.move_to(p.game.pointer() + delta, d.count);
                }),
        command("drag-by", "DX DY FRAMES", motion,
                [](const Play& p, const Motion& m) { p.game.move_to(p.game.pointer() + m.to, m.frames); }),
        command("release", "", nothing, [](const Play& p, Nothing) { p.game.release(); }),
        command("tap", "NAME", name, [](const Play& p, const Named& n) { p.tap(p.active_object(n.name)); }),
        command("tap-bound", "HANDLER", name, [](const Play& p, const Named& handler) {
            // The first bound button, in the order made, that a player could press where it is shown.
            std::string passed_over;
            for (StageObject* o : p.st.objects()) {
                if (!o->has_button() || o->button().handler != handler.name) continue;
                // A button that is off is passed over without asking whether it could be reached;
                // for the others, nothing means that it can be pressed.
                auto why = o->button().enabled ? stage::unpressable(p.st, *o) : in_quotes(o->name()) + "'s button is off";
                if (!why) return p.tap(*o);
                // Each reason is kept, so that the failure can explain every candidate and not
                // just the last.
                passed_over += (passed_over.empty() ? "" : "; ") + *why;
            }
            // No reason was noted, so no button with this handler was met at all.
            if (passed_over.empty()) throw Failed("no active button is bound to " + in_quotes(handler.name));
            throw Failed("no button bound to " + in_quotes(handler.name) + " can be pressed where it is shown: " +
                         passed_over);
        }),
        command("tap-at", "X Y", point, [](const Play& p, Vec2 at) {
            // Nothing is checked first, unlike tap: the point may be empty space or covered.
            p.game.press_at(at);
            p.game.release();
        }),
        command("tap-on", "NAME", name, [](const Play& p, const Named& n) {
            // A place may have no collider of its own: the finger goes where its picture is drawn.
            const StageObject& o = p.active_object(n.name);
            // The picture's bounds give the point to aim at. Whether something else lies over it
            // is not asked.
            if (!o.has_sprite()) throw Failed(in_quotes(n.name) + " has no picture to tap on");
            p.game.press_at(o.renderer_bounds().center());
            p.game.release();
        }),
        command("tap-to-place on", "", nothing, [](const Play& p, Nothing) { p.st.tap_place().set_on(true); }),
        command("tap-to-place off", "", nothing, [](const Play& p, Nothing) { p.st.tap_place().set_on(false); }),
        command("back", "FRAMES", frames, [](const Play& p, int n) { p.game.back(n); }),
        pressed("key", "key", "keys", &ScenarioSeams::key),
        pressed("button", "gamepad button", "gamepad buttons", &ScenarioSeams::button),
        scanning("switch-scanning on", true),
        scanning("switch-scanning off", false),
        command("scan-step", "S", [](const Args& a) { return a.seconds(0); }, [](const Play& p, double s) {
            p.needs("switch scanning", p.seams.scanning);
            // The shared reader lets through waits of up to 600 s, so the narrower range is
            // checked here.
            if (s < 1 || s > 4) throw Failed("a scan step is from 1 to 4 seconds, not " + fmt(s));
            p.seams.scanning(std::nullopt, s);
        }),
        expect_either("expect highlight", "NAME", true, highlighted),
        expect_either("expect no-highlight", "", false, highlighted),
        command("picture", "NAME", name, [](const Play& p, const Named& n) {
            // The name becomes a file name: letters, digits, '-' and '_' only.
            if (n.name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
                    std::string::npos ||
                n.name.size() > 80)
                throw Failed("a picture's name is letters, digits, '-' and '_' (at most 80)");
            // Without a picture seam the line still passes, so one script serves runs with and
            // without pictures.
            if (p.seams.picture) p.seams.picture(n.name);
        }),
        consent_answer("consent grant", true),
        consent_answer("consent deny", false),
        command("close-ad", "", nothing, [](const Play& p, Nothing) {
            p.needs("advert overlays", p.seams.ad_showing, p.seams.close_ad);
            p.until(p.seams.ad_showing, "advert");
            p.seams.close_ad();
        }),
        command("play-ad", "", nothing, [](const Play& p, Nothing) {
            p.needs("advert overlays", p.seams.ad_showing, p.seams.play_ad);
            p.until(p.seams.ad_showing, "advert");
            // Fails the line when the seam says that the button did nothing.
            if (!p.seams.play_ad()) throw Failed("the advert's play button leads nowhere in this build");
        }),
        gate_answer("gate solve", "solve"),
        gate_answer("gate wrong", "wrong"),
        gate_answer("gate close", "close"),
        expect_either("expect gate", "", true, gate_shown),
        expect_either("expect no-gate", "", false, gate_shown),
        command("expect scene", "N", scene_index, [](const Play& p, int want) -> Outcome {
            if (p.st.current_scene() != want) return "scene " + std::to_string(p.st.current_scene());
            return std::nullopt;
        }),
        command("expect lifted", "NAME", name, [](const Play& p, const Named& n) -> Outcome {
            const StageObject* lifted = p.st.tap_place().lifted();
            // Asked before the name is read, since there may be no lifted object to name.
            if (!lifted) return std::string("nothing lifted");
            if (lifted->name() != n.name) return in_quotes(lifted->name()) + " lifted";
            return std::nullopt;
        }),
        command("expect nothing-lifted", "", nothing, [](const Play& p, Nothing) -> Outcome {
            if (const StageObject* lifted = p.st.tap_place().lifted()) return in_quotes(lifted->name()) + " lifted";
            return std::nullopt;
        }),
        expect_either("expect active", "NAME", true, active),
        expect_either("expect inactive", "NAME", false, active),
        command("expect missing", "NAME", name, [](const Play& p, const Named& n) -> Outcome {
            // An inactive object still exists and fails this; the message tells which of the two
            // it was.
            if (const StageObject* o = p.st.find_any(n.name))
                return in_quotes(n.name) + " exists and is " + (o->active() ? "active" : "inactive");
            return std::nullopt;
        }),
        command("expect children", "NAME N", named_count, [](const Play& p, const NamedCount& c) -> Outcome {
            const StageObject& o = p.active_object(c.name);
            // The reader admits no negative count, so the cast keeps its value.
            if (o.child_count() != static_cast<std::size_t>(c.count)) return std::to_string(o.child_count()) + " children";
            return std::nullopt;
        }),
        expect_either("expect visible", "NAME", true, visible),
        expect_either("expect hidden", "NAME", false, visible),
        command("expect text", "NAME TEXT", named_text, [](const Play& p, const NamedText& t) -> Outcome {
            const StageObject& o = p.object(t.name);
            if (!o.has_text()) return "no text";
            // Part of the text is enough, with upper and lower case told apart.
            if (o.text().text.find(t.text) == std::string::npos) return "text " + in_quotes(o.text().text);
            return std::nullopt;
        }),
        command("expect sprite", "NAME SPRITE", named_text, [](const Play& p, const NamedText& s) -> Outcome {
            const StageObject& o = p.object(s.name);
            // The whole sprite name must match, unlike "expect text".
            if (o.sprite().sprite != s.text) return "sprite " + in_quotes(o.sprite().sprite);
            return std::nullopt;
        }),
        command("expect position", "NAME X Y [TOL]", named_point, [](const Play& p, const NamedPoint& w) {
            // Only x and y are compared; a difference in depth goes unnoticed.
            return off("position", p.object(w.name).position().xy(), w.at, w.tolerance);
        }),
        expect_axis("expect x", "NAME X [TOL]", "x", &Vec3::x),
        expect_axis("expect y", "NAME Y [TOL]", "y", &Vec3::y),
        command("expect local", "NAME X Y [TOL]", named_point, [](const Play& p, const NamedPoint& w) {
            return off("local", p.object(w.name).local_position().xy(), w.at, w.tolerance);
        }),
        command("expect scale", "NAME X Y [TOL]", named_scale, [](const Play& p, const NamedPoint& w) {
            const auto s = p.object(w.name).scale();
            return off("scale", {s.x, s.y}, w.at, w.tolerance);
        }),
        command("expect order", "NAME N", named_order, [](const Play& p, const NamedCount& w) -> Outcome {
            const int order = p.object(w.name).sprite().order;
            if (order != w.count) return "order " + std::to_string(order);
            return std::nullopt;
        }),
        command("expect alpha", "NAME A [TOL]", named_alpha, [](const Play& p, const NamedNumber& w) -> Outcome {
            const float alpha = p.object(w.name).sprite().color.a;
            if (!near(alpha, w.value, w.tolerance)) return "alpha " + fmt(alpha);
            return std::nullopt;
        }),
        expect_either("expect log", "TEXT", true, logged),
        expect_either("expect no-log", "TEXT", false, logged),
        command("expect count", "N TEXT", counted_text, [](const Play& p, const CountedText& w) -> Outcome {
            // Counts lines and not occurrences: a line that holds the text twice counts once.
            const int n = p.game.log_count(w.text);
            if (n != w.count) return std::to_string(n) + " lines";
            return std::nullopt;
        }),
        command("expect state", "FIELD VALUE", field_value, [](const Play& p, const FieldValue& w) -> Outcome {
            p.needs("game state", p.seams.state);
            const auto value = p.seams.state(w.field);
            // An unknown field is told apart from a wrong value, so a misspelt name does not read
            // as a game fault.
            if (!value) return "no state field " + in_quotes(w.field);
            // Compared as text, so "1" and "1.0" differ.
            if (*value != w.value) return in_quotes(*value);
            return std::nullopt;
        }),
        command("set state", "FIELD VALUE", field_value, [](const Play& p, const FieldValue& s) {
            p.needs("game state", p.seams.set_state);
            if (!p.seams.set_state(s.field, s.value))
                throw Failed("no state field " + in_quotes(s.field) + " takes " + in_quotes(s.value));
        }),
        command("expect url", "TEXT", name, [](const Play& p, const Named& text) -> Outcome {
            const auto& urls = p.game.services().urls;
            // One matching address anywhere among those opened so far is enough; otherwise all of
            // them are listed.
            for (const auto& u : urls)
                if (u.find(text.name) != std::string::npos) return std::nullopt;
            std::string seen;
            for (const auto& u : urls) seen += (seen.empty() ? "" : ", ") + u;
            return "addresses: " + (seen.empty() ? std::string("none") : seen);
        }),
        command("expect urls", "N", count, [](const Play& p, int want) -> Outcome {
            const auto n = p.game.services().urls.size();
            if (n != static_cast<std::size_t>(want)) return std::to_string(n) + " addresses";
            return std::nullopt;
        }),
        command("expect alert", "TEXT", name, [](const Play& p, const Named& text) -> Outcome {
            const auto& alerts = p.game.services().alerts;
            // The title and the message are searched, but not the button's label.
            for (const auto& al : alerts)
                if (al.title.find(text.name) != std::string::npos || al.message.find(text.name) != std::string::npos)
                    return std::nullopt;
            return std::to_string(alerts.size()) + " alerts, none containing it";
        }),
        expect_either("expect review", "", true, reviewed),
        command("expect quit", "", nothing, [](const Play& p, Nothing) -> Outcome {
            // The recording services only count the request, so the game runs on and later lines
            // still work.
            if (p.game.services().quits == 0) return "no request to quit";
            return std::nullopt;
        }),
        expect_either("expect no-review", "", false, reviewed),
        expect_either("expect ad", "", true, ad_shown),
        expect_either("expect no-ad", "", false, ad_shown),
        expect_either("expect sound on", "", true, sound_on),
        expect_either("expect sound off", "", false, sound_on),
    };
    return table;
}

// The command a line's first words name, and how many words they are. A line whose first words
// begin some command but end none is told what may follow them.
std::pair<const Command*, std::size_t> command_for(const Args& a) {
    const auto& table = commands();
    // Whether a command's words start with the line's first n words or, with whole set, are
    // exactly those. "expect sound on" begins with n = 2 but is whole only at n = 3.
    const auto begins = [&](const Command& c, std::size_t n, bool whole) {
        std::istringstream words{std::string(c.words)};
        std::string w;
        std::size_t i = 0;
        for (; i < n && words >> w; ++i)
            if (w != a.word(i)) return false;
        // i falls short of n when the command has fewer words than that. The extra read finds out
        // whether any of its words are left.
        return i == n && (!whole || !(words >> w));
    };
    std::size_t known = 0;  // how many of the line's first words begin a command
    // The longest names in the table have three words, such as "expect sound on"; a longer one
    // would need a higher limit. Stopping at the line's own size keeps a.word from throwing.
    for (std::size_t n = 1; n <= std::min<std::size_t>(a.size(), 3); ++n) {
        // The shortest complete name wins. No command's words may therefore be the beginning of
        // another's, or the longer one could not be reached.
        for (const Command& c : table)
            if (begins(c, n, true)) return {&c, n};
        if (std::none_of(table.begin(), table.end(), [&](const Command& c) { return begins(c, n, false); })) break;
        known = n;
    }
    // Every word fits but none completes a command, as when a line says just "consent".
    if (known == a.size()) throw Failed("the command needs more arguments");
    if (known == 0) throw Failed("unknown command " + in_quotes(a.word(0)));
    // Too many expectations exist to list them all, so only the odd word is named. There is a
    // second word, since a lone "expect" has failed above.
    if (known == 1 && a.word(0) == "expect") throw Failed("unknown expectation " + in_quotes(a.word(1)));
    std::string prefix = a.word(0);
    for (std::size_t i = 1; i < known; ++i) prefix += " " + a.word(i);
    // Collects what may follow the words that were understood. For "gate open" the prefix is
    // "gate", and the message reads "gate takes solve, wrong or close". Each form found is longer
    // than the prefix, because a command that ended there would already have been returned.
    std::vector<std::string> after;
    for (const Command& c : table)
        if (begins(c, known, false)) after.push_back(c.form().substr(prefix.size() + 1));
    std::string choices;
    for (std::size_t i = 0; i < after.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == after.size() ? " or " : ", ") + after[i];
    throw Failed(prefix + " takes " + choices);
}

}  // namespace

std::vector<std::string> scenario_commands() {
    std::vector<std::string> out;
    for (const Command& c : commands()) out.push_back(c.form());
    return out;
}

ScenarioResult ScenarioRunner::run_text(const std::string& script) {
    std::istringstream in(script);
    return run(in);
}

ScenarioResult ScenarioRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows,
        // starting from 1.
        ++number;
        // A # starts a comment wherever it stands, so no name or text in a script can hold one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // The carriage return is included so that blank lines of a file with Windows line ends are
        // skipped.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (auto seen = execute(line)) {
            // The line holds at least one visible character by now, so both searches find
            // something.
            line.erase(line.find_last_not_of(" \t\r") + 1);
            line.erase(0, line.find_first_not_of(" \t"));
            return {false, number, stage::printable_text(line, max_line_shown), *seen};
        }
    }
    // Reached when no line failed, which includes a script without commands.
    return {};
}

std::optional<std::string> ScenarioRunner::execute(const std::string& line) {
    const Args a(line);
    const Play play{game_, seams_, game_.stage()};
    try {
        const auto [command, words] = command_for(a);
        // The command's own words are dropped, so its reader counts from 0: "expect x Box 2" hands
        // over "Box 2".
        return command->run(play, a.from(words));
    } catch (const Failed& f) {
        // The text is copied into the result before the exception goes. The kinds caught here fail
        // just the line; another kind of exception passes through run to its caller.
        return f.what();
    } catch (const stage::MissingPart& e) {
        return e.what();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
}

}  // namespace platform
