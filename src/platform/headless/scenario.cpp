#include "platform/headless/scenario.h"

#include "platform/headless/reach.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <istream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "stage/errors.h"
#include "stage/printable_text.h"
#include "stage/scene_ref.h"
#include "stage/std_compat.h"

namespace platform {
namespace {

using stage::StageObject;
using stage::Vec2;

// A failed command: what was seen instead.
struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string fmt(double v) {
    std::ostringstream s;
    s << std::setprecision(4) << v;
    return s.str();
}

// A word of the script as a message shows it: a script is any file at all, and its words reach
// the terminal escaped and cut short.
std::string in_quotes(const std::string& text) { return "\"" + stage::printable_text(text) + "\""; }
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

class Args {
public:
    explicit Args(const std::string& line) {
        std::istringstream in(line);
        std::string w;
        while (in >> w) words_.push_back(w);
    }
    std::size_t size() const { return words_.size(); }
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
        if (v < 0) throw Failed("a tolerance is 0 or more, not " + shown(word(i)));
        return static_cast<float>(v);
    }

    // The rest of the line from word i on: names may hold spaces only as the last argument.
    std::string rest(std::size_t i) const {
        if (i >= words_.size()) throw Failed("the command needs a name");
        std::string out;
        for (std::size_t k = i; k < words_.size(); ++k) out += (k == i ? "" : " ") + words_[k];
        return out;
    }

private:
    // Any finite number, in decimals, with or without an exponent.
    double number(std::size_t i) const {
        const std::string& w = word(i);
        const char* first = w.data() + (w.size() > 1 && w[0] == '+' && w[1] != '-' ? 1 : 0);
        const char* last = w.data() + w.size();
        double v = 0;
        const auto [end, error] = std::from_chars(first, last, v);
        if (error == std::errc::invalid_argument || end != last) throw Failed(in_quotes(w) + " is not a number");
        if (!std::isfinite(v)) throw Failed(in_quotes(w) + " is not a finite number");
        // The game keeps every number as a float or an int.
        if (error == std::errc::result_out_of_range || std::fabs(v) > std::numeric_limits<float>::max())
            throw Failed(in_quotes(w) + " is out of range");
        return v;
    }
    float within(std::size_t i, double lo, double hi, const char* what) const {
        const double v = number(i);
        if (v < lo || v > hi)
            throw Failed(std::string(what) + " is from " + fmt(lo) + " to " + fmt(hi) + ", not " + shown(word(i)));
        return static_cast<float>(v);
    }
    int whole(std::size_t i, int lo, int hi, const char* what) const {
        const double v = number(i);
        if (v != std::floor(v) || v < lo || v > hi)
            throw Failed(std::string(what) + " is a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not " + shown(word(i)));
        return static_cast<int>(v);
    }

    std::vector<std::string> words_;
};

bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

}  // namespace

ScenarioResult ScenarioRunner::run_text(const std::string& script) {
    std::istringstream in(script);
    return run(in);
}

ScenarioResult ScenarioRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (auto seen = execute(line)) {
            line.erase(line.find_last_not_of(" \t\r") + 1);
            line.erase(0, line.find_first_not_of(" \t"));
            return {false, number, stage::printable_text(line, max_line_shown), *seen};
        }
    }
    return {};
}

std::optional<std::string> ScenarioRunner::execute(const std::string& line) {
    stage::Stage& st = game_.stage();
    const Args a(line);
    auto object = [&](const std::string& name) -> StageObject& {
        StageObject* o = st.find_any(name);
        if (!o) throw Failed("no object " + in_quotes(name) + " in scene " + std::to_string(st.current_scene()));
        return *o;
    };
    // Among active objects, as the game's own lookups find them.
    auto active_object = [&](const std::string& name) -> StageObject& {
        if (StageObject* o = st.try_find(name)) return *o;
        object(name);
        throw Failed(in_quotes(name) + " is not active");
    };
    auto press = [&](const StageObject& o) {
        if (auto why = unpressable(st, o)) throw Failed(*why);
        game_.press_at(shown_centre(o));
    };
    // "what (x, y)" when seen is not within tol of want.
    auto off = [](const std::string& what, Vec2 seen, Vec2 want, float tol) -> std::optional<std::string> {
        if (near(seen.x, want.x, tol) && near(seen.y, want.y, tol)) return std::nullopt;
        return what + " (" + fmt(seen.x) + ", " + fmt(seen.y) + ")";
    };
    auto until = [&](const std::function<bool()>& shown, const char* what) {
        for (int frame = 0; frame <= 300; ++frame) {
            if (shown()) return;
            game_.step_frames(1);
        }
        throw Failed(std::string("no ") + what + " showed within 5 s");
    };

    try {
        const std::string& cmd = a.word(0);
        if (cmd == "scene") {
            st.load_scene(a.scene_index(1));
            game_.step_frames(1);
        } else if (cmd == "wait") {
            game_.wait(a.seconds(1));
        } else if (cmd == "press") {
            press(active_object(a.rest(1)));
        } else if (cmd == "press-at") {
            game_.press_at({a.coordinate(1), a.coordinate(2)});
        } else if (cmd == "move-to") {
            game_.move_to({a.coordinate(1), a.coordinate(2)}, a.frames(3));
        } else if (cmd == "drag-to") {
            StageObject* held = st.pressed_object();
            if (!held || !st.input().primary_held) throw Failed("nothing is held");
            StageObject& target = active_object(a.word(1));
            const Vec2 delta = target.renderer_bounds().center() - held->position().xy();
            game_.move_to(game_.pointer() + delta, a.frames(2));
        } else if (cmd == "drag-by") {
            game_.move_to(game_.pointer() + Vec2{a.coordinate(1), a.coordinate(2)}, a.frames(3));
        } else if (cmd == "release") {
            game_.release();
        } else if (cmd == "tap") {
            press(active_object(a.rest(1)));
            game_.release();
        } else if (cmd == "tap-bound") {
            // The first bound button, in the order made, that a player could press where it is shown.
            const std::string handler = a.rest(1);
            std::string passed_over;
            for (StageObject* o : st.objects()) {
                if (!o->has_button() || o->button().handler != handler) continue;
                auto why = o->button().enabled ? unpressable(st, *o) : in_quotes(o->name()) + "'s button is off";
                if (!why) {
                    press(*o);
                    game_.release();
                    return std::nullopt;
                }
                passed_over += (passed_over.empty() ? "" : "; ") + *why;
            }
            if (passed_over.empty()) throw Failed("no active button is bound to " + in_quotes(handler));
            throw Failed("no button bound to " + in_quotes(handler) + " can be pressed where it is shown: " +
                         passed_over);
        } else if (cmd == "back") {
            game_.back(a.frames(1));
        } else if (cmd == "set") {
            if (a.word(1) != "state") throw Failed("set takes state FIELD VALUE");
            if (!seams_.set_state) throw Failed("this build has no game state");
            const std::string field = a.word(2);
            const std::string value = a.size() > 3 ? a.rest(3) : "";
            if (!seams_.set_state(field, value)) throw Failed("no state field " + in_quotes(field) + " takes " + in_quotes(value));
        } else if (cmd == "consent") {
            const std::string& answer = a.word(1);
            if (answer != "grant" && answer != "deny") throw Failed("consent takes grant or deny");
            if (!seams_.consent_showing || !seams_.answer_consent) throw Failed("this build has no consent dialog");
            until(seams_.consent_showing, "consent dialog");
            seams_.answer_consent(answer == "grant");
        } else if (cmd == "gate") {
            const std::string& answer = a.word(1);
            if (answer != "solve" && answer != "wrong" && answer != "close") throw Failed("gate takes solve, wrong or close");
            if (!seams_.gate_showing || !seams_.answer_gate) throw Failed("this build has no grown-up gate");
            until(seams_.gate_showing, "grown-up gate");
            seams_.answer_gate(answer);
        } else if (cmd == "play-ad") {
            if (!seams_.ad_showing || !seams_.play_ad) throw Failed("this build has no advert overlays");
            until(seams_.ad_showing, "advert");
            if (!seams_.play_ad()) throw Failed("the advert's play button leads nowhere in this build");
        } else if (cmd == "close-ad") {
            if (!seams_.ad_showing || !seams_.close_ad) throw Failed("this build has no advert overlays");
            until(seams_.ad_showing, "advert");
            seams_.close_ad();
        } else if (cmd == "picture") {
            const std::string name = a.rest(1);
            // The name becomes a file name: letters, digits, '-' and '_' only.
            if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") != std::string::npos ||
                name.size() > 80)
                throw Failed("a picture's name is letters, digits, '-' and '_' (at most 80)");
            if (seams_.picture) seams_.picture(name);
        } else if (cmd == "expect") {
            const std::string& what = a.word(1);
            if (what == "scene") {
                const int want = a.scene_index(2);
                if (st.current_scene() != want) return "scene " + std::to_string(st.current_scene());
            } else if (what == "active" || what == "inactive") {
                const bool on = object(a.rest(2)).active();
                if (on != (what == "active")) return on ? "active" : "inactive";
            } else if (what == "missing") {
                const std::string name = a.rest(2);
                if (const StageObject* o = st.find_any(name))
                    return in_quotes(name) + " exists and is " + (o->active() ? "active" : "inactive");
            } else if (what == "children") {
                const StageObject& o = active_object(a.word(2));
                const int want = a.count(3);
                if (o.child_count() != static_cast<std::size_t>(want))
                    return std::to_string(o.child_count()) + " children";
            } else if (what == "visible" || what == "hidden") {
                StageObject& o = object(a.rest(2));
                const bool shown = o.active() && o.has_sprite() && o.sprite().visible;
                if (shown != (what == "visible")) return shown ? "visible" : "hidden";
            } else if (what == "sprite") {
                StageObject& o = object(a.word(2));
                const std::string want = a.rest(3);
                if (o.sprite().sprite != want) return "sprite " + in_quotes(o.sprite().sprite);
            } else if (what == "position" || what == "local") {
                const StageObject& o = object(a.word(2));
                const Vec2 p = (what == "position" ? o.position() : o.local_position()).xy();
                return off(what, p, {a.coordinate(3), a.coordinate(4)}, a.tolerance(5));
            } else if (what == "x" || what == "y") {
                const auto p = object(a.word(2)).position();
                const float v = what == "x" ? p.x : p.y;
                if (!near(v, a.coordinate(3), a.tolerance(4))) return what + " " + fmt(v);
            } else if (what == "scale") {
                const auto s = object(a.word(2)).scale();
                return off("scale", {s.x, s.y}, {a.scale(3), a.scale(4)}, a.tolerance(5));
            } else if (what == "order") {
                const int order = object(a.word(2)).sprite().order;
                if (order != a.draw_order(3)) return "order " + std::to_string(order);
            } else if (what == "alpha") {
                const float alpha = object(a.word(2)).sprite().color.a;
                if (!near(alpha, a.alpha(3), a.tolerance(4))) return "alpha " + fmt(alpha);
            } else if (what == "log" || what == "no-log") {
                const std::string text = a.rest(2);
                const bool found = game_.logged(text);
                if (found != (what == "log")) return found ? "a log line containing it" : "no log line containing it";
            } else if (what == "count") {
                const int want = a.count(2);
                const int n = game_.log_count(a.rest(3));
                if (n != want) return std::to_string(n) + " lines";
            } else if (what == "state") {
                if (!seams_.state) throw Failed("this build has no game state");
                const std::string field = a.word(2);
                const std::string want = a.size() > 3 ? a.rest(3) : "";
                const auto value = seams_.state(field);
                if (!value) return "no state field " + in_quotes(field);
                if (*value != want) return in_quotes(*value);
            } else if (what == "url") {
                const std::string text = a.rest(2);
                for (const auto& u : game_.services().urls)
                    if (u.find(text) != std::string::npos) return std::nullopt;
                std::string seen;
                for (const auto& u : game_.services().urls) seen += (seen.empty() ? "" : ", ") + u;
                return "addresses: " + (seen.empty() ? std::string("none") : seen);
            } else if (what == "urls") {
                const auto n = game_.services().urls.size();
                if (n != static_cast<std::size_t>(a.count(2))) return std::to_string(n) + " addresses";
            } else if (what == "alert") {
                const std::string text = a.rest(2);
                for (const auto& al : game_.services().alerts)
                    if (al.title.find(text) != std::string::npos || al.message.find(text) != std::string::npos)
                        return std::nullopt;
                return std::to_string(game_.services().alerts.size()) + " alerts, none containing it";
            } else if (what == "review" || what == "no-review") {
                const int asked = game_.services().reviews;
                if ((asked > 0) != (what == "review")) return asked > 0 ? std::to_string(asked) + " review prompts" : "no review prompt";
            } else if (what == "quit") {
                if (game_.services().quits == 0) return "no request to quit";
            } else if (what == "gate" || what == "no-gate") {
                if (!seams_.gate_showing) throw Failed("this build has no grown-up gate");
                const bool shown = seams_.gate_showing();
                if (shown != (what == "gate")) return shown ? "the grown-up gate is showing" : "no grown-up gate is showing";
            } else if (what == "sound") {
                const std::string& want = a.word(2);
                if (want != "on" && want != "off") throw Failed("expect sound takes on or off");
                if (st.sound_on() != (want == "on")) return st.sound_on() ? "sound on" : "sound off";
            } else if (what == "ad" || what == "no-ad") {
                if (!seams_.ad_showing) throw Failed("this build has no advert overlays");
                const bool shown = seams_.ad_showing();
                if (shown != (what == "ad")) return shown ? "an advert is showing" : "no advert is showing";
            } else {
                throw Failed("unknown expectation " + in_quotes(what));
            }
        } else {
            throw Failed("unknown command " + in_quotes(cmd));
        }
    } catch (const Failed& f) {
        return f.what();
    } catch (const stage::MissingPart& e) {
        return e.what();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return std::nullopt;
}

}  // namespace platform
