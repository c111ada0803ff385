/*
 * Parses a scene file and the fragments it includes into a SceneData, or throws a ContentError
 * listing what is wrong. A Context travels through the reading: objects are read depth first, each
 * part filling its piece of ObjectData while names, bindings, sprites, clips and counts gather in
 * the Context. The checks that need the whole file run only after that, because a button or a
 * component may refer to an object that stands later. Problems are noted and reading goes on, so
 * half-read data may exist on the way but is not returned.
 */
#include "stage/scene_loader.h"

#include <algorithm>
#include <fstream>

#include "stage/component.h"
#include "stage/errors.h"
#include "stage/regular_file.h"
#include "stage/scene_checks.h"
#include "stage/scene_json.h"
#include "stage/scene_text.h"
#include "stage/sprite_catalog.h"

namespace stage {
namespace {

using nlohmann::json;
using loader::Context;
using loader::Range;
using loader::Reader;
using loader::unit;
namespace fs = std::filesystem;

// The ranges of the scene format's numbers; the scene schema beside the scene files gives the same.
constexpr Range scene_index{0, max_scene_index};
constexpr Range world{-1000, 1000};         // positions, centres, path points, move targets
constexpr Range extent{0, 1000};            // sizes and widths in world units
constexpr Range scale_factor{-100, 100};    // a negative scale mirrors
constexpr Range degrees{-3600, 3600};
constexpr Range draw_order{-10000, 10000};
// The third value is above_low, so 0 itself is refused.
constexpr Range letter_height{0, 100, true};
constexpr Range characters{-1, 10000};      // -1: all of them
constexpr Range text_lines{0, 100};         // 0: as many as the text takes
constexpr Range clip_fps{0, 120, true};
// The fourth value is or_zero: 0 passes, 0.005 is refused, 0.01 passes.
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

// A scene file or a fragment, read whole: empty when it was, else what is wrong, naming it as `name`.
std::string read_file(const fs::path& file, const std::string& name, std::string& text) {
    // `text` is written only on success. Missing and oversized files get wording of their own
    // here, as those messages name the file in mid-sentence; the other faults carry their reason
    // in f.why.
    RegularFile f = read_regular_file(file, scene_limits::file_bytes);
    switch (f.fault) {
        case RegularFile::Fault::None: break;
        case RegularFile::Fault::Missing: return "cannot open " + name;
        case RegularFile::Fault::TooBig:
            return name + " holds " + std::to_string(f.size) + " bytes, more than the " +
                   size_limit_text(scene_limits::file_bytes) + " a scene file or fragment may hold";
        default: return name + " " + f.why;
    }
    if (const auto nul = first_nul(f.text)) return name + " " + nul_fault(*nul);
    text = std::move(f.text);
    return {};
}

// For names the file itself gives, which is why both sets take them: parse_scene later finds the
// scripts' sprites as those in `sprites` but not in `file_sprites`. An unknown name is recorded
// too, but its problem keeps the scene from being returned.
void check_sprite(Context& ctx, const Reader& r, const std::string& name) {
    ctx.sprites.insert(name);
    ctx.file_sprites.insert(name);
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
        // Read after the colour, so "alpha" wins over the alpha within it: "#ff000080" with alpha
        // 0.25 ends at 0.25, and without "alpha" it stays 128/255.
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

// Must run after read_sprite, since a collider without a size takes it from o.parts.sprite.
void read_collider(Context& ctx, const Reader& obj, ObjectData& o) {
    if (!obj.has("collider")) return;
    BoxCollider c;
    const json& v = obj.at("collider");
    bool sized = false;
    if (v.is_object()) {
        const Reader r = obj.child("collider");
        r.only({"size", "center", "enabled", "tag", "covers"});
        // Asks whether the key is there, not whether it is good: a malformed size then gives its
        // own problem and not also a complaint about a missing sprite.
        sized = r.has("size");
        r.vec2("size", c.size, extent);
        r.vec2("center", c.center, world);
        r.get("enabled", c.enabled);
        r.get("tag", c.tag);
        r.get("covers", c.covers);
    } else if (!v.is_boolean() || !v.get<bool>()) {
        // `false` is refused as well; an object without a collider leaves the key out.
        return obj.problem("collider", "must be true (sized to the sprite) or an object");
    }
    if (!sized) {
        const SpriteInfo* info = o.parts.sprite ? ctx.checks.sprites.find(o.parts.sprite->sprite) : nullptr;
        if (!info) return obj.problem("collider", "needs a size: the object has no sprite to size it by");
        c.size = info->size;
        // Moves the box from the pivot to the middle of the picture. For a sprite 2 wide and 4
        // high with its pivot at (0.5, 0), the centre is (0 * 2, 0.5 * 4) = (0, 2); a pivot at
        // (0.5, 0.5) gives (0, 0).
        c.center = {(0.5f - info->pivot.x) * info->size.x, (0.5f - info->pivot.y) * info->size.y};
    }
    o.parts.collider = c;
}

// Must run after read_collider, whose result it looks for.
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
    // Only noted here: the component that holds the handler may stand on an object not read yet,
    // so check_bindings looks at these once the whole file is in. A button without a handler adds
    // no binding.
    if (!b.handler.empty()) ctx.bindings.push_back({b.handler, b.component, obj.path() + ".button", o.name});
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
    if (a.clip.empty()) {
        obj.problem("audio", "names no clip");
    } else {
        ctx.clips.insert(a.clip);
        // clip_exists may be left unset by the caller; clip names are then gathered but not
        // checked.
        if (ctx.checks.clip_exists && !ctx.checks.clip_exists(a.clip)) obj.problem("audio", "no sound clip \"" + a.clip + "\"");
    }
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
    // Without a sprite the emitter has only its look, which is allowed, so just a name that is
    // given is checked.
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
            // Sized first so that each colour is read into its own place; a bad one leaves a
            // default Color there and notes its problem.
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
        // The short form is shown as it stands: only the object form passes through scene_text,
        // which can mark a text as translatable.
        t.text = v.get<std::string>();
    } else if (v.is_object()) {
        const Reader r = obj.child("text");
        r.only({"text", "size", "color", "align", "max_width", "max_lines", "order", "outline",
                 "visible_characters"});
        if (r.has("text")) {
            std::string why;
            if (const auto text = scene_text(r.at("text"), why)) {
                t.text = text->text;
                o.translate_text = text->translatable;
                o.text_context = text->context;
            } else {
                r.problem("text", why);
            }
        }
        r.number("size", t.size, letter_height);
        r.color("color", t.color);
        r.choice("align", t.align, {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        r.number("max_width", t.max_width, extent);
        r.number("max_lines", t.max_lines, text_lines);
        r.number("order", t.order, draw_order);
        r.get("outline", t.outline);
        r.number("visible_characters", t.visible_characters, characters);
    } else {
        return obj.problem("text", "must be a text or an object");
    }
    o.parts.text = t;
}

// Must run after read_sprite, because the clips are shown on the object's sprite renderer. The
// animator is stored only if at least one clip could be read.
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
        // Built by hand because the loop already holds the clip's value; the path comes out as
        // child() would make it, such as `.clips.idle`.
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
                // Skips only this entry, so the sprites after it are still checked.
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
    // Without a "default" the first clip in the order of a.clips is taken, which need not be the
    // order in the file.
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
    // Only stored here. Whether it names a child is checked at the end of read_object, when the
    // children have been read.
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
    // Checked even when empty, unlike a sprite renderer's name: a mask has to name its sprite.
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
        // The kind must be read before "to", as it decides how "to" is read: a fade takes one
        // number from 0 to 1 and keeps it in x, the other kinds take a vector.
        if (a.kind == TweenKind::Fade) {
            float alpha = 1;
            r.number("to", alpha, unit);
            a.to = {alpha, 0, 0};
        } else {
            // The starting value matters where the file gives two numbers, since z then keeps it:
            // a scale of [2, 2] becomes (2, 2, 1), so depth is not scaled to nothing. It is also
            // the target when "to" is left out.
            a.to = a.kind == TweenKind::Scale ? Vec3{1, 1, 1} : Vec3{};
            r.vec("to", a.to, a.kind == TweenKind::Scale ? scale_factor : a.kind == TweenKind::Rotate ? degrees : world);
        }
        r.number("duration", a.duration, tween_duration);
        // Read as a text and looked up, not through choice(), because ease_from_name holds the
        // list of eases. Left out or empty, the default of AnimationData stays.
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

// Every kind of field takes a name, a text (a marked translatable one too), a number, true or
// false, or a flat list of those. A deeper value is refused before it is copied: copying nests
// as deep as the value does.
bool flat(const json& v) {
    // Structured means a list or an object. So [1, "a"] and {"translatable": "Hi"} pass, as does
    // an empty list, while [[1, 2]] and an object without "translatable" are refused.
    const auto structured = [](const json& e) { return e.is_structured(); };
    if (v.is_object()) return v.contains("translatable") && std::none_of(v.begin(), v.end(), structured);
    return !v.is_array() || std::none_of(v.begin(), v.end(), structured);
}

// Field values stay JSON; once every name of the file is known they are checked against the
// component's own fields.
void read_fields(const Reader& r, ComponentData& c) {
    if (!r.has("fields")) return;
    const json& fields = r.at("fields");
    if (!fields.is_object()) return r.problem("fields", "must be an object");
    // All or nothing: one deep value leaves c.fields an empty object. The loop still goes through
    // the rest, so each deep field is named.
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
        // A component whose type is missing has an empty name and comes through here too. Unknown
        // ones are dropped, so the later checks meet only types the registry knows.
        if (!ctx.checks.registry.contains(c.type)) {
            r.problem("unknown component \"" + c.type + "\"");
            continue;
        }
        // Counted over the whole scene, fragments included, since they share this Context;
        // check_controller needs the total to tell that the controller is carried exactly once.
        ++ctx.component_counts[c.type];
        o.components.push_back(std::move(c));
    }
}

// Declared ahead because the reading is recursive: read_objects calls include_fragment and
// read_object, and both call it back.
void read_objects(Context& ctx, const json& list, const std::string& path, int level, std::vector<ObjectData>& out);

// The fragment's objects join the list in the include's place, at the same level.
void include_fragment(Context& ctx, const Reader& r, int level, std::vector<ObjectData>& out) {
    // An include stands alone: a name or a position beside it would have no object to belong to,
    // so such keys are reported.
    r.only({"include"});
    std::string rel;
    r.get("include", rel);
    // A missing "include" text arrives here as an empty name. The test for ".." looks at the whole
    // text, so a file called "a..b.json" is refused as well.
    if (rel.empty() || fs::path(rel).is_absolute() || rel.find("..") != std::string::npos)
        return r.problem("include", "must name a file below the scenes folder");
    // The stack holds the fragments now open, so a chain such as a, b, a is stopped. Including one
    // fragment twice side by side passes here, though its objects' names would then clash.
    if (std::find(ctx.include_stack.begin(), ctx.include_stack.end(), rel) != ctx.include_stack.end())
        return r.problem("include", "\"" + rel + "\" includes itself");
    // Counted before the file is opened and over the whole scene, so nested and repeated includes
    // all use up the same allowance. Setting over_limit ends the loops of read_objects at every
    // level.
    if (++ctx.includes > scene_limits::includes) {
        ctx.over_limit = true;
        return r.problem("the scene includes more than " + std::to_string(scene_limits::includes) +
                         " fragments (nested includes counted)");
    }
    const std::string name = "\"" + rel + "\"";
    std::string text;
    // include_dir stays the same throughout, so a nested include is also named from the scene
    // file's folder and not from that of the fragment it stands in.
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
    // The path keeps both places: the first object of bar.json, included as the fourth entry, is
    // reported as `objects[3] (bar.json)[0]`. The level is passed on unchanged because the include
    // is replaced by these objects and is no parent to them.
    read_objects(ctx, doc["objects"], r.path() + " (" + rel + ")", level, out);
    ctx.include_stack.pop_back();
}

void read_object(Context& ctx, const Reader& r, int level, ObjectData& o) {
    r.only({"name", "active", "survive", "position", "rotation", "scale", "sprite", "collider", "button", "audio",
            "particles", "text", "animator", "scroll", "mask", "animations", "components", "children"});
    // A single number is a turn about z. The `uniform` form of vec() would not do here, as it
    // makes n into (n, n, 1).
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
    // The order of these calls matters: the collider and the animator look for the sprite, and the
    // button looks for the collider. A part moved ahead of what it needs would report it as
    // missing.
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
    // Comes after the children are read, and looks at direct children only. Objects that a
    // fragment put in the child list count, as they have joined it by now.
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
    // over_limit is shared through the Context, so once it is set, each enclosing loop also stops
    // after its current entry and the limit is reported once.
    for (std::size_t i = 0; i < list.size() && !ctx.over_limit; ++i) {
        const json& j = list[i];
        std::string where = path + "[" + std::to_string(i) + "]";
        const Reader r(j, where, ctx.problems);
        // Tested before the object count, so the include entry itself does not count as an object;
        // the ones it brings in do.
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
        // Skips the object with everything below it, since its path and the lookups by name both
        // depend on the name.
        if (o.name.empty()) {
            r.problem("name", "every object needs a name");
            continue;
        }
        where += " \"" + loader::shown_name(o.name) + "\"";
        // A second reader over the same value, now with the name in its path, so that deeper
        // messages read like `objects[2] "Pan".children[0]`.
        const Reader named(j, where, ctx.problems);
        // emplace keeps the first path, so each later object of that name is told where the first
        // one stands. The object is still read, so its own problems show in the same run.
        if (const auto [it, fresh] = ctx.names.emplace(o.name, where); !fresh)
            named.problem("the name is taken by " + it->second + "; lookups by name need one object a name");
        o.path = where;
        read_object(ctx, named, level, o);
        out.push_back(std::move(o));
    }
}

// "recipe": a word of lowercase letters, digits and '_' that starts with a letter; it names the
// recipe in the bot's command line and in picture file names.
void read_recipe(const Reader& r, SceneData& scene) {
    if (!r.has("recipe")) return;
    r.get("recipe", scene.recipe);
    const std::string& word = scene.recipe;
    const bool a_word = !word.empty() && word.size() <= 30 && word[0] >= 'a' && word[0] <= 'z' &&
                        word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    // A value that is no text was already reported by get(), so this speaks only of texts.
    // "cake_2" passes; "2cake", "Cake" and an empty text do not.
    if (r.at("recipe").is_string() && !a_word)
        r.problem("recipe", "must be a word of at most 30 lowercase letters, digits and '_', starting with a letter");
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
    // True when both or neither are given, a negative index standing for none. {"index": 3}
    // compares true with false and passes; {} compares true with true and is refused.
    if (back.target.name.empty() == (back.target.index < 0))
        return b.problem("names one scene, by \"scene\" (its load name) or by \"index\"");
    // Reached only by a target that names one scene. Whether that scene exists is known only with
    // the whole list, so check_scene_list settles it.
    scene.references.push_back({back.target, b.path()});
}

void read_paths(Context& ctx, const Reader& r, SceneData& scene) {
    if (!r.has("paths")) return;
    if (!r.at("paths").is_object()) return r.problem("paths", "must map path names to lists of points");
    for (const auto& [name, points] : r.at("paths").items()) {
        std::vector<Vec3> list;
        if (!points.is_array() || points.empty()) {
            r.problem("paths", "\"" + name + "\" must be a list of points");
        } else {
            // The path text starts at "scene", the path parse_scene gives its own reader, so these
            // messages look like the others.
            const Reader path(points, "scene.paths." + name, ctx.problems);
            list.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) path.element(i).as_vec(list[i], world);
        }
        scene.paths[name] = list;
        // The name is kept even if its points are bad, so the name itself counts as known and the
        // fault is reported where the path is defined.
        ctx.paths.insert(name);
    }
}

}  // namespace

SceneData parse_scene(const nlohmann::json& doc, const std::string& file, const std::filesystem::path& include_dir,
                      const SceneChecks& checks) {
    // Thrown at once, unlike the problems below: without an object there are no keys to read on
    // with.
    if (!doc.is_object()) throw ContentError(file + ": a scene file must hold one JSON object");
    Context ctx(file, include_dir, checks);
    SceneData scene;
    scene.file = file;
    const Reader r(doc, "scene", ctx.problems);

    // The top-level keys, one step each; a new key joins this list, gets its step, and goes in the schema.
    r.only({"$schema", "index", "name", "controller", "recipe", "back", "paths", "objects"});
    if (!r.has("index")) r.problem("index", "every scene needs its index");
    r.number("index", scene.index, scene_index);
    r.get("name", scene.name);
    r.get("controller", scene.controller);
    read_recipe(r, scene);
    read_back_rule(r, scene);
    read_paths(ctx, r, scene);
    if (!r.has("objects")) r.problem("objects", "a scene needs a list of objects");
    else read_objects(ctx, r.at("objects"), "objects", 1, scene.objects);

    // The checks wait until all objects are read, because they use what the Context has gathered:
    // names, paths, animations, bindings and component counts. They note problems in the same list
    // as the reading.
    loader::check_controller(ctx, r, scene);
    loader::check_components(ctx, scene.objects);
    loader::check_bindings(ctx, scene.controller);
    // The back key's scene went straight into scene.references; what ctx.references holds joins it
    // here, after the checks, so that the check of the whole list sees both.
    scene.references.insert(scene.references.end(), ctx.references.begin(), ctx.references.end());
    // Must come before ctx.sprites is moved from below. If the file names "bowl" and a script
    // names "bowl" and "cream", scene.sprites holds both and picked_sprites only "cream".
    for (const std::string& sprite : ctx.sprites)
        if (!ctx.file_sprites.contains(sprite)) scene.picked_sprites.insert(sprite);
    scene.sprites = std::move(ctx.sprites);
    scene.clips = std::move(ctx.clips);
    // The one place where gathered problems become an error: a single one is enough, and the
    // message lists them under the file's name.
    if (!ctx.problems.empty()) throw ContentError(ctx.problems.listed(file + ": the scene cannot be loaded:"));
    return scene;
}

SceneData load_scene_file(const std::filesystem::path& file, const SceneChecks& checks) {
    std::string text;
    // The full path goes in front here, which is why read_file gets a plain phrase as the name:
    // "<path>: cannot open the scene file".
    if (const std::string fault = read_file(file, "the scene file", text); !fault.empty())
        throw ContentError(file.string() + ": " + fault);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(file.string() + ": not valid JSON: " + e.what());
    }
    // From here on messages use the bare file name, and the file's own folder becomes the place
    // its includes are looked up from.
    return parse_scene(doc, file.filename().string(), file.parent_path(), checks);
}

}  // namespace stage
