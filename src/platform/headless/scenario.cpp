#include "platform/headless/scenario.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <sstream>
#include <stdexcept>

#include "stage/errors.h"

namespace platform {
namespace {

using stage::StageObject;
using stage::Vec2;

// A failed command: what was seen instead.
struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string fmt(float v) {
    std::ostringstream s;
    s << std::setprecision(4) << v;
    return s.str();
}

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
    float number(std::size_t i) const {
        const std::string& w = word(i);
        try {
            std::size_t used = 0;
            const float v = std::stof(w, &used);
            if (used != w.size()) throw std::invalid_argument(w);
            return v;
        } catch (const std::logic_error&) {
            throw Failed("\"" + w + "\" is not a number");
        }
    }
    int whole(std::size_t i) const {
        const float v = number(i);
        if (v != std::floor(v) || v < 0) throw Failed("\"" + word(i) + "\" is not a whole number");
        return static_cast<int>(v);
    }
    // The rest of the line from word i on: names may hold spaces only as the last argument.
    std::string rest(std::size_t i) const {
        if (i >= words_.size()) throw Failed("the command needs a name");
        std::string out;
        for (std::size_t k = i; k < words_.size(); ++k) out += (k == i ? "" : " ") + words_[k];
        return out;
    }

private:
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
            return {false, number, line, *seen};
        }
    }
    return {};
}

std::optional<std::string> ScenarioRunner::execute(const std::string& line) {
    stage::Stage& st = game_.stage();
    const Args a(line);
    auto object = [&](const std::string& name) -> StageObject& {
        StageObject* o = st.find_any(name);
        if (!o) throw Failed("no object \"" + name + "\" in scene " + std::to_string(st.current_scene()));
        return *o;
    };
    auto active_object = [&](const std::string& name) -> StageObject& {
        StageObject& o = object(name);
        if (!o.active()) throw Failed("\"" + name + "\" is not active");
        return o;
    };
    auto press = [&](StageObject& o) {
        if (!o.has_collider()) throw Failed("\"" + o.name() + "\" has no collider to press");
        const Vec2 at = o.collider_bounds().center();
        StageObject* top = st.hit_test(at);
        if (top != &o)
            throw Failed(top ? "\"" + top->name() + "\" is on top of \"" + o.name() + "\""
                             : "\"" + o.name() + "\" cannot be pressed (collider off or not hit)");
        game_.press_at(at);
    };
    auto tolerance = [&](std::size_t i) { return a.size() > i ? a.number(i) : 0.01f; };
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
            st.load_scene(a.whole(1));
            game_.step_frames(1);
        } else if (cmd == "wait") {
            game_.wait(a.number(1));
        } else if (cmd == "press") {
            press(active_object(a.rest(1)));
        } else if (cmd == "press-at") {
            game_.press_at({a.number(1), a.number(2)});
        } else if (cmd == "move-to") {
            game_.move_to({a.number(1), a.number(2)}, std::max(1, a.whole(3)));
        } else if (cmd == "drag-to") {
            StageObject* held = st.pressed_object();
            if (!held || !st.input().primary_held) throw Failed("nothing is held");
            StageObject& target = active_object(a.word(1));
            const Vec2 delta = target.renderer_bounds().center() - held->position().xy();
            game_.move_to(game_.pointer() + delta, std::max(1, a.whole(2)));
        } else if (cmd == "drag-by") {
            game_.move_to(game_.pointer() + Vec2{a.number(1), a.number(2)}, std::max(1, a.whole(3)));
        } else if (cmd == "release") {
            game_.release();
        } else if (cmd == "tap") {
            press(active_object(a.rest(1)));
            game_.release();
        } else if (cmd == "tap-bound") {
            const std::string handler = a.rest(1);
            StageObject* found = nullptr;
            for (StageObject* o : st.objects())
                if (o->active() && o->has_button() && o->button().handler == handler) {
                    found = o;
                    break;
                }
            if (!found) throw Failed("no active button is bound to \"" + handler + "\"");
            press(*found);
            game_.release();
        } else if (cmd == "back") {
            game_.back(std::max(1, a.whole(1)));
        } else if (cmd == "consent") {
            const std::string& answer = a.word(1);
            if (answer != "grant" && answer != "deny") throw Failed("consent takes grant or deny");
            if (!seams_.consent_showing || !seams_.answer_consent) throw Failed("this build has no consent dialog");
            until(seams_.consent_showing, "consent dialog");
            seams_.answer_consent(answer == "grant");
        } else if (cmd == "close-ad") {
            if (!seams_.ad_showing || !seams_.close_ad) throw Failed("this build has no advert overlays");
            until(seams_.ad_showing, "advert");
            seams_.close_ad();
        } else if (cmd == "expect") {
            const std::string& what = a.word(1);
            if (what == "scene") {
                const int want = a.whole(2);
                if (st.current_scene() != want) return "scene " + std::to_string(st.current_scene());
            } else if (what == "active" || what == "inactive") {
                const bool on = object(a.rest(2)).active();
                if (on != (what == "active")) return on ? "active" : "inactive";
            } else if (what == "visible" || what == "hidden") {
                StageObject& o = object(a.rest(2));
                const bool shown = o.active() && o.has_sprite() && o.sprite().visible;
                if (shown != (what == "visible")) return shown ? "visible" : "hidden";
            } else if (what == "sprite") {
                StageObject& o = object(a.word(2));
                const std::string want = a.rest(3);
                if (o.sprite().sprite != want) return "sprite \"" + o.sprite().sprite + "\"";
            } else if (what == "position" || what == "x" || what == "y") {
                StageObject& o = object(a.word(2));
                const auto p = o.position();
                if (what == "position") {
                    const float tol = tolerance(5);
                    if (!near(p.x, a.number(3), tol) || !near(p.y, a.number(4), tol))
                        return "position (" + fmt(p.x) + ", " + fmt(p.y) + ")";
                } else {
                    const float v = what == "x" ? p.x : p.y;
                    if (!near(v, a.number(3), tolerance(4))) return what + " " + fmt(v);
                }
            } else if (what == "scale") {
                const auto s = object(a.word(2)).scale();
                const float tol = tolerance(5);
                if (!near(s.x, a.number(3), tol) || !near(s.y, a.number(4), tol))
                    return "scale (" + fmt(s.x) + ", " + fmt(s.y) + ")";
            } else if (what == "order") {
                const int order = object(a.word(2)).sprite().order;
                if (order != static_cast<int>(a.number(3))) return "order " + std::to_string(order);
            } else if (what == "alpha") {
                const float alpha = object(a.word(2)).sprite().color.a;
                if (!near(alpha, a.number(3), tolerance(4))) return "alpha " + fmt(alpha);
            } else if (what == "log" || what == "no-log") {
                const std::string text = a.rest(2);
                const bool found = game_.logged(text);
                if (found != (what == "log")) return found ? "a log line containing it" : "no log line containing it";
            } else if (what == "count") {
                const int want = a.whole(2);
                const int n = game_.log_count(a.rest(3));
                if (n != want) return std::to_string(n) + " lines";
            } else if (what == "state") {
                if (!seams_.state) throw Failed("this build has no game state");
                const std::string field = a.word(2);
                const std::string want = a.size() > 3 ? a.rest(3) : "";
                const auto value = seams_.state(field);
                if (!value) return "no state field \"" + field + "\"";
                if (*value != want) return "\"" + *value + "\"";
            } else if (what == "url") {
                const std::string text = a.rest(2);
                for (const auto& u : game_.services().urls)
                    if (u.find(text) != std::string::npos) return std::nullopt;
                std::string seen;
                for (const auto& u : game_.services().urls) seen += (seen.empty() ? "" : ", ") + u;
                return "addresses: " + (seen.empty() ? std::string("none") : seen);
            } else if (what == "urls") {
                const auto n = game_.services().urls.size();
                if (n != static_cast<std::size_t>(a.whole(2))) return std::to_string(n) + " addresses";
            } else if (what == "alert") {
                const std::string text = a.rest(2);
                for (const auto& al : game_.services().alerts)
                    if (al.title.find(text) != std::string::npos || al.message.find(text) != std::string::npos)
                        return std::nullopt;
                return std::to_string(game_.services().alerts.size()) + " alerts, none containing it";
            } else if (what == "review") {
                if (game_.services().reviews == 0) return "no review prompt";
            } else if (what == "quit") {
                if (game_.services().quits == 0) return "no request to quit";
            } else if (what == "ad" || what == "no-ad") {
                if (!seams_.ad_showing) throw Failed("this build has no advert overlays");
                const bool shown = seams_.ad_showing();
                if (shown != (what == "ad")) return shown ? "an advert is showing" : "no advert is showing";
            } else {
                throw Failed("unknown expectation \"" + what + "\"");
            }
        } else {
            throw Failed("unknown command \"" + cmd + "\"");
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
