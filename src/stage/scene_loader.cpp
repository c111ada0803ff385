#include "stage/scene_loader.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "stage/component.h"
#include "stage/errors.h"
#include "stage/scene_needs.h"
#include "stage/sprite_catalog.h"

namespace stage {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Where a number of the scene format must lie: from low to high, or above low when low itself
// means nothing (a clip at 0 fps), or 0 besides (a tween that is instant). The scene schema
// beside the scene files gives the same ranges.
struct Range {
    double low, high;
    bool above_low = false;
    bool or_zero = false;
};

constexpr Range scene_index{0, max_scene_index};
constexpr Range world{-1000, 1000};         // positions, centres, path points, move targets
constexpr Range extent{0, 1000};            // sizes and widths in world units
constexpr Range scale_factor{-100, 100};    // a negative scale mirrors
constexpr Range degrees{-3600, 3600};
constexpr Range draw_order{-10000, 10000};
constexpr Range unit{0, 1};                 // volume, alpha, colour components
constexpr Range letter_height{0, 100, true};
constexpr Range characters{-1, 10000};      // -1: all of them
constexpr Range clip_fps{0, 120, true};
constexpr Range tween_duration{0.01, 600, false, true};
constexpr Range seconds{0, 600};            // tween delays, particle emission
constexpr Range tween_loops{-1, 10000};     // -1: without end
constexpr Range particle_count{0, 1000};    // a burst, or particles a second
constexpr Range particle_life{0, 60, true};
constexpr Range particle_speed{0, 100};
constexpr Range particle_size{0, 10};
constexpr Range particle_gravity{-100, 100};
constexpr Range spread_degrees{0, 360};
constexpr Range direction_degrees{-360, 360};
// A component's fields have no range of the scene format: they only must fit their C++ type.
constexpr Range any_int{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range any_float{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// Past this many problems a file has said enough; a huge broken one must not fill memory with them.
constexpr std::size_t problems_shown = 100;
// Object names in paths are cut to this many characters, so that no name is copied whole into
// the path of every object below it.
constexpr std::size_t name_shown = 60;

// What is wrong with one scene file, the first problems_shown of it.
class Problems {
public:
    void add(std::string line) {
        if (lines_.size() < problems_shown) lines_.push_back(std::move(line));
        else ++more_;
    }
    bool empty() const { return lines_.empty(); }
    void append_to(std::vector<std::string>& out) const {
        out.insert(out.end(), lines_.begin(), lines_.end());
        if (more_ > 0) out.push_back("(" + std::to_string(more_) + " more problems not shown)");
    }
    std::string listed(std::string message) const {
        std::vector<std::string> all;
        append_to(all);
        for (const auto& l : all) message += "\n  " + l;
        return message;
    }

private:
    std::vector<std::string> lines_;
    std::size_t more_ = 0;
};

std::string shown(double x) {
    std::ostringstream s;
    s.precision(std::abs(x) < 1e15 && x == std::floor(x) ? 15 : 6);
    s << x;
    return s.str();
}

std::string shown_name(const std::string& name) {
    return name.size() <= name_shown ? name : name.substr(0, name_shown) + "...";
}

std::string range_text(Range r, bool whole) {
    const std::string kind = whole ? "a whole number" : "a number";
    if (r.above_low) return kind + " above " + shown(r.low) + " and at most " + shown(r.high);
    return (r.or_zero ? "0 or " : "") + kind + " from " + shown(r.low) + " to " + shown(r.high);
}

bool in_range(double x, Range r) {
    if (r.or_zero && x == 0) return true;
    return (r.above_low ? x > r.low : x >= r.low) && x <= r.high;
}

constexpr const char* color_forms = "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";

// Reads typed values out of one JSON value, noting every problem with its path.
class Reader {
public:
    Reader(const json& j, std::string path, Problems& problems) : j_(j), path_(std::move(path)), problems_(problems) {}

    const std::string& path() const { return path_; }
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    const json& at(const char* key) const { return j_.at(key); }
    void problem(const std::string& what) const { problems_.add(path_ + ": " + what); }
    void problem(const char* key, const std::string& what) const { problems_.add(path_ + "." + key + ": " + what); }

    Reader child(const char* key) const { return Reader(j_.at(key), path_ + "." + key, problems_); }
    Reader element(std::size_t i) const { return Reader(j_.at(i), path_ + "[" + std::to_string(i) + "]", problems_); }

    // Unknown keys are typing mistakes in a scene file; say which.
    void only(std::initializer_list<const char*> keys) const {
        if (!j_.is_object()) return;
        for (const auto& item : j_.items()) {
            const std::string& k = item.key();
            if (k != "$comment" && std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
                problem("unknown key \"" + k + "\"");
        }
    }

    // A true or false, or a text.
    template <class T>
    void get(const char* key, T& out) const {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>, "numbers are read with their range");
        if (!has(key)) return;
        const json& v = j_.at(key);
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return problem(key, "must be true or false");
        } else {
            if (!v.is_string()) return problem(key, "must be a text");
        }
        out = v.get<T>();
    }

    template <class T>
    void number(const char* key, T& out, Range range) const {
        if (has(key)) child(key).as_number(out, range);
    }

    // [x, y] or [x, y, z]; for `uniform` keys a single number n means (n, n, 1).
    void vec(const char* key, Vec3& out, Range range, bool uniform = false) const {
        if (!has(key)) return;
        const Reader v = child(key);
        if (uniform && j_.at(key).is_number()) {
            float n = 0;
            if (v.as_number(n, range)) out = {n, n, 1};
        } else {
            v.as_vec(out, range);
        }
    }

    void vec2(const char* key, Vec2& out, Range range) const {
        Vec3 v{out.x, out.y, 0};
        vec(key, v, range);
        out = v.xy();
    }

    void color(const char* key, Color& out) const {
        if (has(key)) child(key).as_color(out);
    }

    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> values) const {
        if (!has(key)) return;
        const json& v = j_.at(key);
        if (v.is_string())
            for (const auto& [name, e] : values)
                if (v.get<std::string>() == name) {
                    out = e;
                    return;
                }
        std::string list;
        for (const auto& [name, e] : values) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        problem(key, "must be one of " + list);
    }

    // The value itself: an int whole and in range, or a float finite and in range. Nothing is
    // cut to fit, so a range must lie within what the type holds.
    template <class T>
    bool as_number(T& out, Range range) const {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
        constexpr bool whole = std::is_integral_v<T>;
        assert(range.low >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               range.high <= static_cast<double>(std::numeric_limits<T>::max()));
        if (j_.is_number()) {
            const double x = j_.get<double>();
            if (std::isfinite(x) && in_range(x, range) && (!whole || x == std::floor(x))) {
                out = static_cast<T>(x);
                return true;
            }
        }
        problem("must be " + range_text(range, whole) + (j_.is_number() ? ", not " + j_.dump() : ""));
        return false;
    }

    // [x, y] or [x, y, z]; z keeps its value when left out.
    bool as_vec(Vec3& out, Range range) const {
        if (!j_.is_array() || j_.size() < 2 || j_.size() > 3) {
            problem("must be [x, y] or [x, y, z]");
            return false;
        }
        Vec3 v = out;
        float* axes[] = {&v.x, &v.y, &v.z};
        bool ok = true;
        for (std::size_t i = 0; i < j_.size(); ++i) ok = element(i).as_number(*axes[i], range) && ok;
        if (ok) out = v;
        return ok;
    }

    void as_color(Color& out) const {
        if (j_.is_string()) {
            const std::string s = j_.get<std::string>();
            const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!hex) return problem(color_forms);
            auto rgba = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
            if (s.size() == 7) rgba = (rgba << 8) | 0xffu;
            out = {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
                   static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
            return;
        }
        if (!j_.is_array() || j_.size() < 3 || j_.size() > 4) return problem(color_forms);
        Color c;
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        bool ok = true;
        for (std::size_t i = 0; i < j_.size(); ++i) ok = element(i).as_number(*parts[i], unit) && ok;
        if (ok) out = c;
    }

private:
    const json& j_;
    std::string path_;
    Problems& problems_;
};

// A scene file or a fragment, read whole: empty when it was, else what is wrong, naming it as `name`.
std::string read_file(const fs::path& file, const std::string& name, std::string& text) {
    std::error_code error;
    if (fs::is_directory(file, error)) return name + " is a folder, not a file";
    if (!fs::is_regular_file(file, error)) return "cannot open " + name;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return "cannot open " + name;
    if (size > scene_limits::file_bytes)
        return name + " holds " + std::to_string(size) + " bytes, more than the " +
               std::to_string(scene_limits::file_bytes >> 20) + " MiB a scene file or fragment may hold";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + name;
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return "cannot read " + name;
    return {};
}

struct Context {
    Context(std::string file_name, fs::path includes_from, const SceneChecks& scene_checks)
        : file(std::move(file_name)), include_dir(std::move(includes_from)), checks(scene_checks) {}

    std::string file;
    fs::path include_dir;
    const SceneChecks& checks;
    Problems problems;
    std::map<std::string, std::string> names;  // object name -> first path
    struct Binding {
        std::string handler, component, path;
    };
    std::vector<Binding> bindings;
    std::map<std::string, int> component_counts;
    std::vector<std::string> include_stack;
    std::vector<SceneData::Reference> references;
    int objects = 0;
    int includes = 0;
    bool over_limit = false;  // past an object or include limit: reading stops, said once
    std::set<std::string> paths;       // the file's named paths
    std::set<std::string> animations;  // the ids of its objects' scene animations
};

void check_sprite(Context& ctx, const Reader& r, const std::string& name) {
    if (!ctx.checks.sprites.contains(name)) r.problem("no sprite \"" + name + "\" in the sprite manifest");
}

void read_sprite(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("sprite")) return;
    SpriteRenderer s;
    const json& v = obj.at("sprite");
    if (v.is_string()) {
        s.sprite = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("sprite");
        r.only({"name", "order", "color", "alpha", "visible", "flip_x", "mask"});
        r.get("name", s.sprite);
        r.number("order", s.order, draw_order);
        r.color("color", s.color);
        r.number("alpha", s.color.a, unit);
        r.get("visible", s.visible);
        r.get("flip_x", s.flip_x);
        r.choice("mask", s.mask, {{"none", MaskInteraction::None}, {"inside", MaskInteraction::VisibleInsideMask},
                                  {"outside", MaskInteraction::VisibleOutsideMask}});
    } else {
        return obj.problem("sprite", "must be a sprite name or an object");
    }
    // An empty sprite name is a renderer that shows nothing until a script picks a sprite.
    if (!s.sprite.empty()) check_sprite(ctx, obj.child("sprite"), s.sprite);
    o.parts.sprite = s;
}

void read_collider(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("collider")) return;
    BoxCollider c;
    const json& v = obj.at("collider");
    bool sized = false;
    if (v.is_object()) {
        const Reader r = obj.child("collider");
        r.only({"size", "center", "enabled", "tag", "covers"});
        sized = r.has("size");
        r.vec2("size", c.size, extent);
        r.vec2("center", c.center, world);
        r.get("enabled", c.enabled);
        r.get("tag", c.tag);
        r.get("covers", c.covers);
    } else if (!v.is_boolean() || !v.get<bool>()) {
        return obj.problem("collider", "must be true (sized to the sprite) or an object");
    }
    if (!sized) {
        const SpriteInfo* info = o.parts.sprite ? ctx.checks.sprites.find(o.parts.sprite->sprite) : nullptr;
        if (!info) return obj.problem("collider", "needs a size: the object has no sprite to size it by");
        c.size = info->size;
        c.center = {(0.5f - info->pivot.x) * info->size.x, (0.5f - info->pivot.y) * info->size.y};
    }
    o.parts.collider = c;
}

void read_button(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("button")) return;
    TapButton b;
    const json& v = obj.at("button");
    if (v.is_string()) {
        b.handler = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("button");
        r.only({"on_tap", "component", "enabled"});
        r.get("on_tap", b.handler);
        r.get("component", b.component);
        r.get("enabled", b.enabled);
    } else {
        return obj.problem("button", "must be a handler name or an object");
    }
    if (!o.parts.collider) obj.problem("button", "a button needs a collider to be tapped");
    if (!b.handler.empty()) ctx.bindings.push_back({b.handler, b.component, obj.path() + ".button"});
    o.parts.button = b;
}

void read_audio(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("audio")) return;
    AudioSource a;
    const json& v = obj.at("audio");
    if (v.is_string()) {
        a.clip = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("audio");
        r.only({"clip", "volume", "loop", "play_on_awake"});
        r.get("clip", a.clip);
        r.number("volume", a.volume, unit);
        r.get("loop", a.loop);
        r.get("play_on_awake", a.play_on_awake);
    } else {
        return obj.problem("audio", "must be a clip name or an object");
    }
    if (a.clip.empty()) obj.problem("audio", "names no clip");
    else if (ctx.checks.clip_exists && !ctx.checks.clip_exists(a.clip))
        obj.problem("audio", "no sound clip \"" + a.clip + "\"");
    o.parts.audio = a;
}

void read_particles(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("particles")) return;
    if (!obj.at("particles").is_object()) return obj.problem("particles", "must be an object");
    const Reader r = obj.child("particles");
    r.only({"look", "sprite", "rate", "burst", "duration", "life", "speed", "spread", "direction", "gravity", "size",
            "area", "colors", "play_on_awake"});
    ParticleEmitter e;
    r.choice("look", e.look, {{"sparkles", ParticleLook::Sparkles}, {"fragments", ParticleLook::Fragments},
                              {"stream", ParticleLook::Stream}, {"crumbs", ParticleLook::Crumbs}});
    r.get("sprite", e.sprite);
    if (!e.sprite.empty()) check_sprite(ctx, r, e.sprite);
    r.number("rate", e.rate, particle_count);
    r.number("burst", e.burst, particle_count);
    r.number("duration", e.duration, seconds);
    r.number("life", e.life, particle_life);
    r.number("speed", e.speed, particle_speed);
    r.number("spread", e.spread, spread_degrees);
    r.number("direction", e.direction, direction_degrees);
    r.number("gravity", e.gravity, particle_gravity);
    r.number("size", e.size, particle_size);
    r.vec2("area", e.area, extent);
    r.get("play_on_awake", e.play_on_awake);
    if (r.has("colors")) {
        const json& list = r.at("colors");
        if (!list.is_array() || list.empty()) {
            r.problem("colors", "must be a list of colours");
        } else {
            const Reader colors = r.child("colors");
            e.colors.assign(list.size(), Color{});
            for (std::size_t i = 0; i < list.size(); ++i) colors.element(i).as_color(e.colors[i]);
        }
    }
    o.parts.particles = e;
}

void read_text(const Reader& obj, ObjectData& o) {
    if (!obj.has("text")) return;
    TextLabel t;
    const json& v = obj.at("text");
    if (v.is_string()) {
        t.text = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("text");
        r.only({"text", "size", "color", "align", "max_width", "order", "outline", "visible_characters"});
        r.get("text", t.text);
        r.number("size", t.size, letter_height);
        r.color("color", t.color);
        r.choice("align", t.align, {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        r.number("max_width", t.max_width, extent);
        r.number("order", t.order, draw_order);
        r.get("outline", t.outline);
        r.number("visible_characters", t.visible_characters, characters);
    } else {
        return obj.problem("text", "must be a text or an object");
    }
    o.parts.text = t;
}

void read_animator(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("animator")) return;
    if (!obj.at("animator").is_object()) return obj.problem("animator", "must be an object");
    const Reader r = obj.child("animator");
    r.only({"clips", "default", "play_on_awake"});
    SpriteAnimator a;
    r.get("default", a.default_clip);
    r.get("play_on_awake", a.play_on_awake);
    if (!r.has("clips") || !r.at("clips").is_object() || r.at("clips").empty())
        return r.problem("clips", "must name at least one clip");
    for (const auto& [name, clip_json] : r.at("clips").items()) {
        const Reader c(clip_json, r.path() + ".clips." + name, ctx.problems);
        c.only({"sprites", "fps", "loop"});
        AnimationClip clip;
        if (!c.has("sprites") || !c.at("sprites").is_array() || c.at("sprites").empty()) {
            c.problem("sprites", "must be a list of sprite names");
            continue;
        }
        for (const json& s : c.at("sprites")) {
            if (!s.is_string()) {
                c.problem("sprites", "must hold sprite names");
                continue;
            }
            clip.sprites.push_back(s.get<std::string>());
            check_sprite(ctx, c.child("sprites"), clip.sprites.back());
        }
        c.number("fps", clip.fps, clip_fps);
        c.get("loop", clip.loop);
        a.clips[name] = clip;
    }
    if (a.clips.empty()) return;  // no clip could be read; each one's problem is reported
    if (a.default_clip.empty()) a.default_clip = a.clips.begin()->first;
    else if (!a.clips.contains(a.default_clip)) r.problem("default", "names no clip of this animator");
    if (!o.parts.sprite) obj.problem("animator", "needs a sprite renderer to show its clips on");
    o.parts.animator = a;
}

void read_scroll(const Reader& obj, ObjectData& o) {
    if (!obj.has("scroll")) return;
    if (!obj.at("scroll").is_object()) return obj.problem("scroll", "must be an object");
    const Reader r = obj.child("scroll");
    r.only({"viewport", "content", "content_width"});
    ScrollView s;
    r.vec2("viewport", s.viewport, extent);
    r.get("content", s.content);
    r.number("content_width", s.content_width, extent);
    o.parts.scroll = s;
}

void read_mask(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("mask")) return;
    SpriteMask m;
    const json& v = obj.at("mask");
    if (v.is_string()) {
        m.sprite = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("mask");
        r.only({"sprite", "enabled"});
        r.get("sprite", m.sprite);
        r.get("enabled", m.enabled);
    } else {
        return obj.problem("mask", "must be a sprite name or an object");
    }
    check_sprite(ctx, obj.child("mask"), m.sprite);
    o.parts.mask = m;
}

void read_animations(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("animations")) return;
    const json& list = obj.at("animations");
    if (!list.is_array()) return obj.problem("animations", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Reader r(list[i], obj.path() + ".animations[" + std::to_string(i) + "]", ctx.problems);
        if (!list[i].is_object()) {
            r.problem("must be an object");
            continue;
        }
        r.only({"id", "kind", "to", "duration", "ease", "delay", "loop", "loops", "autoplay"});
        AnimationData a;
        r.get("id", a.id);
        if (a.id.empty()) r.problem("id", "every scene animation needs an id");
        r.choice("kind", a.kind, {{"move", TweenKind::Move}, {"local_move", TweenKind::LocalMove},
                                  {"scale", TweenKind::Scale}, {"rotate", TweenKind::Rotate}, {"fade", TweenKind::Fade}});
        if (a.kind == TweenKind::Fade) {
            float alpha = 1;
            r.number("to", alpha, unit);
            a.to = {alpha, 0, 0};
        } else {
            a.to = a.kind == TweenKind::Scale ? Vec3{1, 1, 1} : Vec3{};
            r.vec("to", a.to, a.kind == TweenKind::Scale ? scale_factor : a.kind == TweenKind::Rotate ? degrees : world);
        }
        r.number("duration", a.duration, tween_duration);
        std::string ease_name;
        r.get("ease", ease_name);
        if (!ease_name.empty()) {
            if (auto e = ease_from_name(ease_name)) a.ease = *e;
            else r.problem("ease", "unknown ease \"" + ease_name + "\"");
        }
        r.number("delay", a.delay, seconds);
        r.choice("loop", a.loop, {{"none", Loop::None}, {"ping_pong", Loop::PingPong}, {"restart", Loop::Restart}});
        r.number("loops", a.loops, tween_loops);
        r.get("autoplay", a.autoplay);
        ctx.animations.insert(a.id);
        o.animations.push_back(a);
    }
}

// Every kind of field takes a name, a text, a number, true or false, or a flat list of those.
// A deeper value is refused before it is copied: copying nests as deep as the value does.
bool flat(const json& v) {
    const auto structured = [](const json& e) { return e.is_structured(); };
    return !v.is_object() && (!v.is_array() || std::none_of(v.begin(), v.end(), structured));
}

// Field values stay JSON; once every name of the file is known they are checked against the
// component's own fields.
void read_fields(const Reader& r, ComponentData& c) {
    if (!r.has("fields")) return;
    const json& fields = r.at("fields");
    if (!fields.is_object()) return r.problem("fields", "must be an object");
    bool all_flat = true;
    for (const auto& item : fields.items())
        if (!flat(item.value())) {
            r.child("fields").problem(item.key().c_str(), "must be a name, a text, a number, true or false, or a flat list of those");
            all_flat = false;
        }
    if (all_flat) c.fields = fields;
}

void read_components(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("components")) return;
    const json& list = obj.at("components");
    if (!list.is_array()) return obj.problem("components", "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = obj.path() + ".components[" + std::to_string(i) + "]";
        const Reader r(list[i], path, ctx.problems);
        ComponentData c;
        c.path = path;
        if (list[i].is_string()) {
            c.type = list[i].get<std::string>();
        } else if (list[i].is_object()) {
            r.only({"type", "fields"});
            r.get("type", c.type);
            read_fields(r, c);
        } else {
            r.problem("must be a component name or an object");
            continue;
        }
        if (!ctx.checks.registry.contains(c.type)) {
            r.problem("unknown component \"" + c.type + "\"");
            continue;
        }
        ++ctx.component_counts[c.type];
        o.components.push_back(std::move(c));
    }
}

void read_objects(Context& ctx, const json& list, const std::string& path, int level, std::vector<ObjectData>& out);

// The fragment's objects join the list in the include's place, at the same level.
void include_fragment(Context& ctx, const Reader& r, int level, std::vector<ObjectData>& out) {
    r.only({"include"});
    std::string rel;
    r.get("include", rel);
    if (rel.empty() || fs::path(rel).is_absolute() || rel.find("..") != std::string::npos)
        return r.problem("include", "must name a file below the scenes folder");
    if (std::find(ctx.include_stack.begin(), ctx.include_stack.end(), rel) != ctx.include_stack.end())
        return r.problem("include", "\"" + rel + "\" includes itself");
    if (++ctx.includes > scene_limits::includes) {
        ctx.over_limit = true;
        return r.problem("the scene includes more than " + std::to_string(scene_limits::includes) +
                         " fragments (nested includes counted)");
    }
    const std::string name = "\"" + rel + "\"";
    std::string text;
    if (const std::string fault = read_file(ctx.include_dir / rel, name, text); !fault.empty())
        return r.problem("include", fault);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        return r.problem("include", name + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("objects")) return r.problem("include", name + " has no \"objects\" list");
    ctx.include_stack.push_back(rel);
    read_objects(ctx, doc["objects"], r.path() + " (" + rel + ")", level, out);
    ctx.include_stack.pop_back();
}

void read_object(Context& ctx, const Reader& r, int level, ObjectData& o) {
    r.only({"name", "active", "survive", "position", "rotation", "scale", "sprite", "collider", "button", "audio",
            "particles", "text", "animator", "scroll", "mask", "animations", "components", "children"});
    if (r.has("rotation") && r.at("rotation").is_number()) {
        float z = 0;
        if (r.child("rotation").as_number(z, degrees)) o.rotation = {0, 0, z};
    } else {
        r.vec("rotation", o.rotation, degrees);
    }
    r.get("active", o.active);
    r.get("survive", o.survive);
    r.vec("position", o.position, world);
    r.vec("scale", o.scale, scale_factor, true);
    read_sprite(ctx, r, o);
    read_collider(ctx, r, o);
    read_button(ctx, r, o);
    read_audio(ctx, r, o);
    read_particles(ctx, r, o);
    read_text(r, o);
    read_animator(ctx, r, o);
    read_scroll(r, o);
    read_mask(ctx, r, o);
    read_animations(ctx, r, o);
    read_components(ctx, r, o);
    if (r.has("children")) read_objects(ctx, r.at("children"), r.path() + ".children", level + 1, o.children);
    if (o.parts.scroll && !o.parts.scroll->content.empty() &&
        std::none_of(o.children.begin(), o.children.end(), [&](const ObjectData& c) { return c.name == o.parts.scroll->content; }))
        r.problem("scroll", "content \"" + o.parts.scroll->content + "\" is not a child of this object");
}

// One list of objects at a level: 1 for the scene's own, 2 for their children, and so on.
void read_objects(Context& ctx, const json& list, const std::string& path, int level, std::vector<ObjectData>& out) {
    if (!list.is_array()) {
        ctx.problems.add(path + ": must be a list of objects");
        return;
    }
    // Checked before going down: reading nests as deep as the objects do.
    if (level > scene_limits::object_depth && !list.empty()) {
        ctx.problems.add(path + ": objects may nest at most " + std::to_string(scene_limits::object_depth) + " levels deep");
        return;
    }
    for (std::size_t i = 0; i < list.size() && !ctx.over_limit; ++i) {
        const json& j = list[i];
        std::string where = path + "[" + std::to_string(i) + "]";
        const Reader r(j, where, ctx.problems);
        if (j.is_object() && j.contains("include")) {
            include_fragment(ctx, r, level, out);
            continue;
        }
        if (++ctx.objects > scene_limits::objects) {
            ctx.over_limit = true;
            r.problem("the scene holds more than " + std::to_string(scene_limits::objects) +
                      " objects (its fragments' included)");
            return;
        }
        if (!j.is_object()) {
            r.problem("must be an object");
            continue;
        }
        ObjectData o;
        r.get("name", o.name);
        if (o.name.empty()) {
            r.problem("name", "every object needs a name");
            continue;
        }
        where += " \"" + shown_name(o.name) + "\"";
        const Reader named(j, where, ctx.problems);
        if (const auto [it, fresh] = ctx.names.emplace(o.name, where); !fresh)
            named.problem("the name is taken by " + it->second + "; lookups by name need one object a name");
        o.path = where;
        read_object(ctx, named, level, o);
        out.push_back(std::move(o));
    }
}

// Checks a component's fields against what it declares, resolving names against the file.
class CheckingFields final : public Fields {
public:
    CheckingFields(const json& values, const Resolver& resolve, Problems& problems, std::string path,
                   std::vector<SceneData::Reference>* scene_refs = nullptr)
        : values_(values), resolve_(resolve), problems_(problems), path_(std::move(path)), scene_refs_(scene_refs) {}

    void object(std::string_view name, StageObject*& ref) override {
        if (const json* v = take(name)) {
            if (v->is_null()) ref = nullptr;
            else if (!v->is_string()) problem(name, "must be an object name");
            else ref = named(name, v->get<std::string>());
        }
    }
    void objects(std::string_view name, std::vector<StageObject*>& refs) override {
        if (const json* v = take(name)) {
            if (!v->is_array()) return problem(name, "must be a list of object names");
            refs.clear();
            for (const json& e : *v) {
                if (!e.is_string()) return problem(name, "must be a list of object names");
                refs.push_back(named(name, e.get<std::string>()));
            }
        }
    }
    void text(std::string_view name, std::string& value) override { typed(name, value, &json::is_string, "a text"); }
    void texts(std::string_view name, std::vector<std::string>& values) override {
        if (const json* v = take(name)) {
            if (!v->is_array()) return problem(name, "must be a list of texts");
            std::vector<std::string> read;
            for (const json& e : *v) {
                if (!e.is_string()) return problem(name, "must be a list of texts");
                read.push_back(e.get<std::string>());
            }
            values = std::move(read);
        }
    }
    void integer(std::string_view name, int& value) override {
        if (const json* v = take(name)) field(*v, name).as_number(value, any_int);
    }
    void number(std::string_view name, float& value) override {
        if (const json* v = take(name)) field(*v, name).as_number(value, any_float);
    }
    void boolean(std::string_view name, bool& value) override { typed(name, value, &json::is_boolean, "true or false"); }
    void vector(std::string_view name, Vec3& value) override {
        if (const json* v = take(name)) field(*v, name).as_vec(value, any_float);
    }
    void scene(std::string_view name, SceneRef& ref) override {
        if (const json* v = take(name)) {
            if (v->is_string() && !v->get<std::string>().empty()) ref = {v->get<std::string>(), -1};
            else if (v->is_number_unsigned() && v->get<std::uint64_t>() <= max_scene_index) ref = {"", v->get<int>()};
            else return problem(name, "must be a scene's load name or its index (0 to " + std::to_string(max_scene_index) + ")");
            if (scene_refs_) scene_refs_->push_back({ref, path_ + ".fields." + std::string(name)});
        }
    }
    void choice(std::string_view name, int& index, const std::vector<std::string_view>& values) override {
        if (const json* v = take(name)) {
            if (v->is_string())
                for (std::size_t i = 0; i < values.size(); ++i)
                    if (values[i] == v->get<std::string>()) {
                        index = static_cast<int>(i);
                        return;
                    }
            std::string list;
            for (auto n : values) list += std::string(list.empty() ? "" : ", ") + "\"" + std::string(n) + "\"";
            problem(name, "must be one of " + list);
        }
    }

    void report_unknown() const {
        for (const auto& [k, v] : values_.items())
            if (!seen_.contains(k)) problems_.add(path_ + ".fields: the component has no field \"" + k + "\"");
    }

private:
    const json* take(std::string_view name) {
        const std::string key(name);
        seen_.insert(key);
        return values_.contains(key) ? &values_.at(key) : nullptr;
    }
    Reader field(const json& v, std::string_view name) const {
        return Reader(v, path_ + ".fields." + std::string(name), problems_);
    }
    template <class T>
    void typed(std::string_view name, T& value, bool (json::*is)() const noexcept, const char* what) {
        if (const json* v = take(name)) {
            if (((*v).*is)()) value = v->get<T>();
            else problem(name, std::string("must be ") + what);
        }
    }
    StageObject* named(std::string_view field, const std::string& object) {
        StageObject* o = nullptr;
        if (!resolve_(object, o)) problem(field, "names no object \"" + object + "\" of this scene");
        return o;
    }
    void problem(std::string_view field, const std::string& what) {
        problems_.add(path_ + ".fields." + std::string(field) + ": " + what);
    }

    const json& values_;
    const Resolver& resolve_;
    Problems& problems_;
    std::string path_;
    std::vector<SceneData::Reference>* scene_refs_;
    std::set<std::string> seen_;
};

// Finds the name under which a component declares one of its object fields.
class FieldName final : public Fields {
public:
    explicit FieldName(const StageObject* const* field) : field_(field) {}
    std::string found;

    void object(std::string_view name, StageObject*& ref) override {
        if (&ref == field_) found = name;
    }
    void objects(std::string_view, std::vector<StageObject*>&) override {}
    void text(std::string_view, std::string&) override {}
    void texts(std::string_view, std::vector<std::string>&) override {}
    void integer(std::string_view, int&) override {}
    void number(std::string_view, float&) override {}
    void boolean(std::string_view, bool&) override {}
    void vector(std::string_view, Vec3&) override {}
    void scene(std::string_view, SceneRef&) override {}
    void choice(std::string_view, int&, const std::vector<std::string_view>&) override {}

private:
    const StageObject* const* field_;
};

// Holds what a component's script looks up against the file.
class NeedsCheck final : public SceneNeeds {
public:
    NeedsCheck(Context& ctx, Component& probe, const ComponentData& data) : ctx_(ctx), probe_(probe), data_(data) {}

    void object(std::string_view name, std::string_view what) override {
        if (!ctx_.names.contains(std::string(name)))
            problem(std::string(what) + " names no object \"" + std::string(name) + "\" of this scene");
    }
    void sprite(std::string_view name, std::string_view what) override {
        if (!ctx_.checks.sprites.contains(std::string(name)))
            problem(std::string(what) + " names no sprite \"" + std::string(name) + "\" in the sprite manifest");
    }
    void path(std::string_view name, std::string_view what) override {
        if (!ctx_.paths.contains(std::string(name)))
            problem(std::string(what) + " names no path \"" + std::string(name) + "\" of this scene");
    }
    void animation(std::string_view id, std::string_view what) override {
        if (!ctx_.animations.contains(std::string(id)))
            problem(std::string(what) + " names no scene animation \"" + std::string(id) + "\" of this scene");
    }
    void field(StageObject* const& field, std::string_view what) override {
        FieldName finder(&field);
        probe_.fields(finder);
        if (finder.found.empty()) return problem(std::string(what) + " reads a field the component does not declare");
        const auto it = data_.fields.find(finder.found);
        if (it == data_.fields.end() || !it->is_string())
            problem(std::string(what) + " reads the field \"" + finder.found + "\", which the scene does not set");
    }

private:
    void problem(const std::string& what) { ctx_.problems.add(data_.path + ": " + what); }

    Context& ctx_;
    Component& probe_;
    const ComponentData& data_;
};

void check_fields(Component& component, const json& values, const Resolver& resolve, Problems& problems,
                  const std::string& path) {
    CheckingFields fields(values, resolve, problems, path);
    component.fields(fields);
    fields.report_unknown();
}

void check_components(Context& ctx, const std::vector<ObjectData>& objects) {
    // While checking there are no objects yet: a name resolves when the file has it.
    const Resolver resolve = [&](const std::string& name, StageObject*& found) {
        found = nullptr;
        return ctx.names.contains(name);
    };
    for (const ObjectData& o : objects) {
        for (const ComponentData& c : o.components) {
            auto probe = ctx.checks.registry.create(c.type);
            if (!probe) continue;
            CheckingFields fields(c.fields, resolve, ctx.problems, c.path, &ctx.references);
            probe->fields(fields);
            fields.report_unknown();
            NeedsCheck needs(ctx, *probe, c);
            probe->needs(needs);
        }
        check_components(ctx, o.children);
    }
}

// "back": "controller" (the controller reads the key), "none", or {"scene": NAME} or
// {"index": N}, with "advert": true to ask for a full-screen advert after the load.
void read_back_rule(const Reader& r, SceneData& scene) {
    if (!r.has("back")) return r.problem("back", "every scene says what its back key does");
    const json& v = r.at("back");
    BackRule& back = scene.back;
    if (v.is_string()) {
        if (v == "controller") back.kind = BackRule::Kind::Controller;
        else if (v == "none") back.kind = BackRule::Kind::Ignored;
        else r.problem("back", "must be \"controller\", \"none\" or {\"scene\": NAME} or {\"index\": N}");
        return;
    }
    if (!v.is_object()) return r.problem("back", "must be \"controller\", \"none\" or {\"scene\": NAME} or {\"index\": N}");
    const Reader b = r.child("back");
    b.only({"scene", "index", "advert"});
    back.kind = BackRule::Kind::Load;
    b.get("scene", back.target.name);
    b.number("index", back.target.index, scene_index);
    b.get("advert", back.advert);
    if (back.target.name.empty() == (back.target.index < 0))
        return b.problem("names one scene, by \"scene\" (its load name) or by \"index\"");
    scene.references.push_back({back.target, b.path()});
}

void check_bindings(Context& ctx, const std::string& controller) {
    for (const auto& b : ctx.bindings) {
        const std::string& type = b.component.empty() ? controller : b.component;
        if (type.empty()) {
            ctx.problems.add(b.path + ": handler \"" + b.handler + "\" needs a controller or a \"component\"");
            continue;
        }
        if (!ctx.component_counts.contains(type)) {
            ctx.problems.add(b.path + ": no component \"" + type + "\" in this scene for handler \"" + b.handler + "\"");
            continue;
        }
        auto probe = ctx.checks.registry.create(type);
        Handlers handlers;
        probe->handlers(handlers);
        if (!handlers.find(b.handler)) {
            std::string known;
            for (const auto& n : handlers.names()) known += std::string(known.empty() ? "" : ", ") + n;
            ctx.problems.add(b.path + ": \"" + type + "\" has no handler \"" + b.handler + "\"" +
                             (known.empty() ? std::string() : " (it has: " + known + ")"));
        }
    }
}

void read_paths(Context& ctx, const Reader& r, SceneData& scene) {
    if (!r.has("paths")) return;
    if (!r.at("paths").is_object()) return r.problem("paths", "must map path names to lists of points");
    for (const auto& [name, points] : r.at("paths").items()) {
        std::vector<Vec3> list;
        if (!points.is_array() || points.empty()) {
            r.problem("paths", "\"" + name + "\" must be a list of points");
        } else {
            const Reader path(points, "scene.paths." + name, ctx.problems);
            list.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) path.element(i).as_vec(list[i], world);
        }
        scene.paths[name] = list;
        ctx.paths.insert(name);
    }
}

void check_controller(Context& ctx, const Reader& r, const SceneData& scene) {
    if (scene.controller.empty()) return;
    const int n = ctx.component_counts.contains(scene.controller) ? ctx.component_counts[scene.controller] : 0;
    if (!ctx.checks.registry.contains(scene.controller))
        r.problem("controller", "unknown component \"" + scene.controller + "\"");
    else if (n != 1)
        r.problem("controller", "the scene must carry exactly one \"" + scene.controller + "\", it has " + std::to_string(n));
}

}  // namespace

void apply_fields(Component& component, const nlohmann::json& values, const Resolver& resolve,
                  std::vector<std::string>& problems, const std::string& path) {
    Problems found;
    check_fields(component, values, resolve, found, path);
    found.append_to(problems);
}

SceneData parse_scene(const nlohmann::json& doc, const std::string& file, const std::filesystem::path& include_dir,
                      const SceneChecks& checks) {
    if (!doc.is_object()) throw ContentError(file + ": a scene file must hold one JSON object");
    Context ctx(file, include_dir, checks);
    SceneData scene;
    scene.file = file;
    const Reader r(doc, "scene", ctx.problems);

    // The top-level keys, one step each; a new key joins this list, gets its step, and goes in the schema.
    r.only({"$schema", "index", "name", "controller", "back", "paths", "objects"});
    if (!r.has("index")) r.problem("index", "every scene needs its index");
    r.number("index", scene.index, scene_index);
    r.get("name", scene.name);
    r.get("controller", scene.controller);
    read_back_rule(r, scene);
    read_paths(ctx, r, scene);
    if (!r.has("objects")) r.problem("objects", "a scene needs a list of objects");
    else read_objects(ctx, r.at("objects"), "objects", 1, scene.objects);

    check_controller(ctx, r, scene);
    check_components(ctx, scene.objects);
    check_bindings(ctx, scene.controller);
    scene.references.insert(scene.references.end(), ctx.references.begin(), ctx.references.end());
    if (!ctx.problems.empty()) throw ContentError(ctx.problems.listed(file + ": the scene cannot be loaded:"));
    return scene;
}

SceneData load_scene_file(const std::filesystem::path& file, const SceneChecks& checks) {
    std::string text;
    if (const std::string fault = read_file(file, "the scene file", text); !fault.empty())
        throw ContentError(file.string() + ": " + fault);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": not valid JSON: " + e.what());
    }
    return parse_scene(doc, file.filename().string(), file.parent_path(), checks);
}

void check_scene_list(const std::vector<SceneData>& scenes, const std::vector<SceneToCome>& to_come) {
    std::vector<std::string> problems;
    std::map<int, const SceneData*> by_index;
    std::map<std::string, const SceneData*> by_name;
    for (const SceneData& s : scenes) {
        if (const auto [it, fresh] = by_index.emplace(s.index, &s); !fresh)
            problems.push_back(s.file + ": scene index " + std::to_string(s.index) + " is taken by " + it->second->file);
        if (s.name.empty()) continue;
        if (const auto [it, fresh] = by_name.emplace(s.name, &s); !fresh)
            problems.push_back(s.file + ": the load name \"" + s.name + "\" is taken by " + it->second->file);
    }
    std::set<int> coming;
    std::set<std::string> coming_names;
    for (const SceneToCome& c : to_come) {
        coming.insert(c.index);
        if (c.name.empty()) continue;
        coming_names.insert(c.name);
        if (const auto it = by_name.find(c.name); it != by_name.end())
            problems.push_back(std::string(to_come_file) + ": the load name \"" + c.name + "\" of the scene to come at index " +
                               std::to_string(c.index) + " is taken by " + it->second->file);
    }
    for (int i : coming)
        if (by_index.contains(i))
            problems.push_back(by_index[i]->file + ": scene index " + std::to_string(i) +
                               " is still listed as to come in " + std::string(to_come_file));
    const int last = by_index.empty() ? -1 : std::max(by_index.rbegin()->first, coming.empty() ? -1 : *coming.rbegin());
    for (int i = 0; i <= last; ++i) {
        if (by_index.contains(i) || coming.contains(i)) continue;
        const auto after = by_index.upper_bound(i);
        const std::string next = after == by_index.end() ? std::string("the end of the list") : after->second->file;
        problems.push_back(next + ": the scene list has no scene with index " + std::to_string(i) +
                           " (indices run from 0 without a gap)");
    }
    for (const SceneData& s : scenes)
        for (const SceneData::Reference& ref : s.references) {
            // A scene still to come may be named already: by its index, or by the load name the
            // to-come list gives it.
            const bool found = ref.scene.name.empty()
                                   ? by_index.contains(ref.scene.index) || coming.contains(ref.scene.index)
                                   : by_name.contains(ref.scene.name) || coming_names.contains(ref.scene.name);
            if (!found) problems.push_back(s.file + ": " + ref.path + ": no scene " + ref.scene.describe() + " in the list");
        }
    if (problems.empty()) return;
    std::string message = "the scene list is not whole:";
    for (const auto& p : problems) message += "\n  " + p;
    throw ContentError(message);
}

namespace {

// The scenes still to come: their places in the list are kept free. An entry is an index, or
// {"index": N, "name": NAME} for a scene that others already name by its load name.
std::vector<SceneToCome> read_to_come(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return {};
    std::ifstream in(file);
    const std::string name = file.filename().string();
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        throw ContentError(name + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("to_come") || !doc["to_come"].is_array())
        throw ContentError(name + ": must hold {\"to_come\": [scene indices]}");
    const auto index_of = [](const json& i) {
        return i.is_number_unsigned() && i.get<std::uint64_t>() <= max_scene_index ? i.get<int>() : -1;
    };
    std::vector<SceneToCome> out;
    for (const json& entry : doc["to_come"]) {
        SceneToCome c;
        if (entry.is_object()) {
            const bool well_formed = entry.size() == 2 && entry.contains("index") && entry.contains("name") &&
                                     entry["name"].is_string() && !entry["name"].get<std::string>().empty();
            if (!well_formed)
                throw ContentError(name + ": to_come: a named entry is {\"index\": N, \"name\": \"its load name\"}");
            c.index = index_of(entry["index"]);
            c.name = entry["name"].get<std::string>();
        } else {
            c.index = index_of(entry);
        }
        if (c.index < 0)
            throw ContentError(name + ": to_come: every entry must be a scene index from 0 to " + std::to_string(max_scene_index));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::vector<SceneData> load_scene_folder(const std::filesystem::path& folder, const SceneChecks& checks) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename().string().find(".schema.") == std::string::npos &&
            entry.path().filename() != to_come_file)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<SceneData> scenes;
    std::string errors;
    for (const auto& f : files) {
        try {
            scenes.push_back(load_scene_file(f, checks));
        } catch (const ContentError& e) {
            errors += std::string(errors.empty() ? "" : "\n") + e.what();
        }
    }
    if (!errors.empty()) throw ContentError(errors);
    std::sort(scenes.begin(), scenes.end(), [](const SceneData& a, const SceneData& b) { return a.index < b.index; });
    check_scene_list(scenes, read_to_come(folder / to_come_file));
    return scenes;
}

}  // namespace stage
