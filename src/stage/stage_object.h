#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/math.h"
#include "stage/parts.h"

namespace stage {

class Component;
class Stage;

// A named object of the running scene: transform, parent and children, the optional parts the
// platform draws and plays, and attached components. Made by the stage (scene load, clone,
// create); destroyed at the end of the frame in which destroy() is called.
class StageObject {
public:
    StageObject(Stage& stage, std::string name, std::uint64_t serial);
    ~StageObject();
    StageObject(const StageObject&) = delete;
    StageObject& operator=(const StageObject&) = delete;

    const std::string& name() const { return name_; }
    void rename(std::string name);
    std::uint64_t serial() const { return serial_; }
    Stage& stage() const { return *stage_; }

    // Active flag of the object itself, and whether it and every parent are active.
    bool active_self() const { return active_; }
    bool active() const;
    void set_active(bool on) { active_ = on; }

    // Transform. World values are derived from the parents; rotations are Euler degrees.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Vec3 position() const;
    void set_position(Vec3 world);
    Vec3 local_rotation() const { return local_rotation_; }
    void set_local_rotation(Vec3 r) { local_rotation_ = r; }
    Vec3 rotation() const;
    void set_rotation(Vec3 world);
    Vec3 scale() const { return local_scale_; }
    void set_scale(Vec3 s) { local_scale_ = s; }
    Vec3 world_scale() const;
    // The world scale of the flat picture as the camera sees it: tipped about x it shows shorter,
    // about y narrower, by the cosine of the tilt. Bounds, drawing and children follow it.
    Vec2 shown_scale() const;
    // Maps a point in this object's space to the world.
    Vec3 to_world(Vec3 local) const;

    StageObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    StageObject& child(std::size_t index) const;
    const std::vector<StageObject*>& children() const { return children_; }
    // Re-parents; with keep_world the object stays where it is on screen.
    void set_parent(StageObject* parent, bool keep_world = true);

    // Parts. The accessors throw MissingPart (a MissingObject) when the part is absent.
    bool has_sprite() const { return parts_.sprite.has_value(); }
    SpriteRenderer& sprite();
    const SpriteRenderer& sprite() const;
    SpriteRenderer& add_sprite(std::string name = "");
    bool has_collider() const { return parts_.collider.has_value(); }
    BoxCollider& collider();
    const BoxCollider& collider() const;
    BoxCollider& add_collider();
    bool has_button() const { return parts_.button.has_value(); }
    TapButton& button();
    TapButton& add_button();
    bool has_audio() const { return parts_.audio.has_value(); }
    AudioSource& audio();
    AudioSource& add_audio();
    bool has_particles() const { return parts_.particles.has_value(); }
    ParticleEmitter& particles();
    const ParticleEmitter& particles() const;
    ParticleEmitter& add_particles();
    bool has_text() const { return parts_.text.has_value(); }
    TextLabel& text();
    const TextLabel& text() const;
    TextLabel& add_text();
    bool has_animator() const { return parts_.animator.has_value(); }
    SpriteAnimator& animator();
    SpriteAnimator& add_animator();
    bool has_scroll() const { return parts_.scroll.has_value(); }
    ScrollView& scroll();
    const ScrollView& scroll() const;
    ScrollView& add_scroll();
    bool has_mask() const { return parts_.mask.has_value(); }
    SpriteMask& mask();
    const SpriteMask& mask() const;
    SpriteMask& add_mask();

    // World rectangle of the sprite as drawn (scale, pivot and rotation applied). Throws
    // MissingPart without a renderer; a sprite missing from the catalog has empty bounds.
    Bounds renderer_bounds() const;
    // World rectangle of the box collider.
    Bounds collider_bounds() const;

    // Components, in the order they were attached.
    template <class T> T* get_component() const;
    template <class T> T& add_component();
    Component& add_component(std::unique_ptr<Component> component);
    // Removal takes effect at the end of the frame: the running handler goes on to its end.
    void remove_component(Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void destroy();
    bool destroy_pending() const { return destroy_pending_; }
    void keep_across_scenes() { survives_ = true; }
    bool survives() const { return survives_; }
    // The index of the scene that was running when the object was made: where a dish carried
    // across scenes comes from.
    int made_in() const { return made_in_; }

private:
    friend class Stage;

    Stage* stage_;
    std::string name_;
    std::uint64_t serial_;
    int made_in_;
    bool active_ = true;
    bool destroy_pending_ = false;
    bool survives_ = false;

    Vec3 local_position_;
    Vec3 local_rotation_;
    Vec3 local_scale_{1, 1, 1};
    StageObject* parent_ = nullptr;
    std::vector<StageObject*> children_;

    Parts parts_;

    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace stage

#include "stage/component.h"

namespace stage {

template <class T>
T* StageObject::get_component() const {
    for (const auto& c : components_)
        if (!c->removal_pending())
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
T& StageObject::add_component() {
    auto component = std::make_unique<T>();
    component->set_type_name(std::string(T::type_name));
    return static_cast<T&>(add_component(std::move(component)));
}

}  // namespace stage
