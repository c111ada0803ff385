/*
 * Places an object in its tree and lends out its parts. World position, rotation and scale are not
 * stored: each call works them out from the local values by walking up parent_, so moving a parent
 * moves its children at once, and the world setters run the same steps backwards. Sprite and
 * collider rectangles go through one helper that uses the same scale and turn as the children.
 * Parts live in optionals whose accessors throw when empty, while removing components, renaming
 * and destroying are left to the stage, which every object points back to.
 */
#include "stage/stage_object.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stage/errors.h"
#include "stage/stage.h"

namespace stage {
namespace {

// Shared by the part accessors: an empty optional becomes a MissingPart naming the object and the
// part, so no caller gets a reference to nothing.
template <class T>
T& require(std::optional<T>& part, const std::string& object, const char* what) {
    if (!part) throw MissingPart(object, what);
    return *part;
}

template <class T>
const T& require(const std::optional<T>& part, const std::string& object, const char* what) {
    if (!part) throw MissingPart(object, what);
    return *part;
}

// Lets a parent scaled to 0 on an axis yield a local value of 0 there instead of infinity or NaN.
float safe_divide(float a, float b) { return b == 0 ? 0 : a / b; }

// Scales, turns and shifts the four corners of a local box, then takes the upright rectangle
// around them. All four are needed, since a turn can make any of them the outermost: a centred box
// 2 by 1 turned by 90 degrees comes out 1 by 2.
Bounds box_around(const StageObject& o, Vec2 lo, Vec2 hi) {
    const Vec2 s = o.shown_scale();
    const float angle = o.rotation().z;
    const Vec3 p = o.position();
    const std::array<Vec2, 4> corners{Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}};
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : corners) {
        const Vec2 w = rotate_z({c.x * s.x, c.y * s.y}, angle) + p.xy();
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

}  // namespace

StageObject::StageObject(Stage& stage, std::string name, std::uint64_t serial)
    : stage_(&stage), name_(std::move(name)), serial_(serial), made_in_(stage.current_scene()) {}

StageObject::~StageObject() = default;

// A parent switched off hides the whole branch without touching the flags below it, so those come
// back as they were.
bool StageObject::active() const {
    for (const StageObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Vec3 StageObject::position() const { return parent_ ? parent_->to_world(local_position_) : local_position_; }

// Scale first, then turn about z, then shift. With the parent at (5, 0), scale 2 and a turn of 180
// degrees, local (1, 0) becomes (2, 0), then (-2, 0), then (3, 0). Depth takes the plain world
// scale, without the tilt.
Vec3 StageObject::to_world(Vec3 local) const {
    const Vec2 s = shown_scale();
    const Vec2 r = rotate_z({local.x * s.x, local.y * s.y}, rotation().z);
    const Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * world_scale().z};
}

// The inverse of to_world(), so the steps run in reverse: shift back, turn back, divide. Any
// change to the one must be made in the other, or set_position() followed by position() no longer
// gives the same point.
void StageObject::set_position(Vec3 world) {
    if (!parent_) {
        local_position_ = world;
        return;
    }
    const Vec3 origin = parent_->position();
    const Vec2 s = parent_->shown_scale();
    const Vec2 d = rotate_z(world.xy() - origin.xy(), -parent_->rotation().z);
    local_position_ = {safe_divide(d.x, s.x), safe_divide(d.y, s.y),
                       safe_divide(world.z - origin.z, parent_->world_scale().z)};
}

// Angles are added axis by axis, not composed as 3D turns; set_rotation() relies on this when it
// subtracts.
Vec3 StageObject::rotation() const { return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_; }

void StageObject::set_rotation(Vec3 world) { local_rotation_ = parent_ ? world - parent_->rotation() : world; }

Vec3 StageObject::world_scale() const { return parent_ ? parent_->world_scale() * local_scale_ : local_scale_; }

Vec2 StageObject::shown_scale() const {
    const Vec3 s = world_scale();
    const Vec3 r = rotation();
    // cos(0) is exactly 1: an object nobody tips keeps its scale to the last bit.
    constexpr float to_radians = 3.14159265358979f / 180.0f;
    // A tilt of 60 degrees about y halves the width, as its cosine is 0.5; past 90 degrees the
    // factor turns negative and the picture is mirrored.
    return {s.x * std::cos(r.y * to_radians), s.y * std::cos(r.x * to_radians)};
}

StageObject& StageObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw MissingPart(name_, "child number " + std::to_string(index));
    return *children_[index];
}

// The new parent must not be the object itself or anything below it, or the walks up parent_ would
// never end. Null makes it a root.
void StageObject::set_parent(StageObject* parent, bool keep_world) {
    // Read before the link changes, because all three are derived from the old parent.
    const Vec3 world = position();
    const Vec3 world_rotation = rotation();
    const Vec3 scale = world_scale();
    // Leaving and joining again puts the object last among the children, even when the parent
    // stays the same.
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Without this the local values stay and take on a new meaning under the new parent, so the
    // object may jump.
    if (keep_world) {
        set_position(world);
        set_rotation(world_rotation);
        const Vec3 ps = parent_ ? parent_->world_scale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent of 4 is kept by a local 0.5.
        local_scale_ = {safe_divide(scale.x, ps.x), safe_divide(scale.y, ps.y), safe_divide(scale.z, ps.z)};
    }
}

SpriteRenderer& StageObject::sprite() { return require(parts_.sprite, name_, "sprite renderer"); }
const SpriteRenderer& StageObject::sprite() const { return require(parts_.sprite, name_, "sprite renderer"); }
SpriteRenderer& StageObject::add_sprite(std::string name) {
    // Adding a part again replaces the old one, so its settings start from the defaults; the same
    // holds for the other add methods.
    parts_.sprite.emplace();
    parts_.sprite->sprite = std::move(name);
    return *parts_.sprite;
}
BoxCollider& StageObject::collider() { return require(parts_.collider, name_, "box collider"); }
const BoxCollider& StageObject::collider() const { return require(parts_.collider, name_, "box collider"); }
BoxCollider& StageObject::add_collider() { return parts_.collider.emplace(); }
TapButton& StageObject::button() { return require(parts_.button, name_, "tap button"); }
TapButton& StageObject::add_button() { return parts_.button.emplace(); }
AudioSource& StageObject::audio() { return require(parts_.audio, name_, "audio source"); }
AudioSource& StageObject::add_audio() {
    parts_.audio.emplace();
    // The source is tied to the stage's audio before anyone can use it.
    parts_.audio->attach(&stage_->audio());
    return *parts_.audio;
}
ParticleEmitter& StageObject::particles() { return require(parts_.particles, name_, "particle effect"); }
const ParticleEmitter& StageObject::particles() const { return require(parts_.particles, name_, "particle effect"); }
ParticleEmitter& StageObject::add_particles() { return parts_.particles.emplace(); }
TextLabel& StageObject::text() { return require(parts_.text, name_, "text label"); }
const TextLabel& StageObject::text() const { return require(parts_.text, name_, "text label"); }
TextLabel& StageObject::add_text() { return parts_.text.emplace(); }
SpriteAnimator& StageObject::animator() { return require(parts_.animator, name_, "sprite animator"); }
SpriteAnimator& StageObject::add_animator() { return parts_.animator.emplace(); }
ScrollView& StageObject::scroll() { return require(parts_.scroll, name_, "scroll view"); }
const ScrollView& StageObject::scroll() const { return require(parts_.scroll, name_, "scroll view"); }
ScrollView& StageObject::add_scroll() { return parts_.scroll.emplace(); }
SpriteMask& StageObject::mask() { return require(parts_.mask, name_, "sprite mask"); }
const SpriteMask& StageObject::mask() const { return require(parts_.mask, name_, "sprite mask"); }
SpriteMask& StageObject::add_mask() { return parts_.mask.emplace(); }

Bounds StageObject::renderer_bounds() const {
    const SpriteRenderer& r = sprite();
    const SpriteInfo* info = stage_->sprites().find(r.sprite);
    if (!info) {
        const Vec2 p = position().xy();
        return {p, p};
    }
    const Vec2 size = info->size;
    // The pivot is a fraction of the size and sits at the local origin: 2 wide with a pivot of
    // 0.25 runs from -0.5 to 1.5.
    Vec2 lo{-info->pivot.x * size.x, -info->pivot.y * size.y};
    Vec2 hi{(1 - info->pivot.x) * size.x, (1 - info->pivot.y) * size.y};
    // Mirrors about the pivot, not the middle: -0.5 to 1.5 becomes -1.5 to 0.5. The swap keeps lo
    // below hi.
    if (r.flip_x) {
        std::swap(lo.x, hi.x);
        lo.x = -lo.x;
        hi.x = -hi.x;
    }
    return box_around(*this, lo, hi);
}

Bounds StageObject::collider_bounds() const {
    const BoxCollider& c = collider();
    // The centre is an offset in the object's own space, so it scales and turns along with the
    // object.
    return box_around(*this, c.center - c.size * 0.5f, c.center + c.size * 0.5f);
}

Component& StageObject::add_component(std::unique_ptr<Component> component) {
    // Must not be null. The reference outlives the move below, since only the pointer changes
    // hands, not the component.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    stage_->begin_components(*this);
    return c;
}

void StageObject::remove_component(Component& component) {
    // Only marks it: components_ keeps its length, so a loop running over it is not upset, and
    // get_component() skips it from now on.
    component.removal_pending_ = true;
    stage_->sweep_needed_ = true;
}

void StageObject::destroy() { stage_->destroy(*this); }

void StageObject::rename(std::string name) { stage_->rename(*this, std::move(name)); }

}  // namespace stage
