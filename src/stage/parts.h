#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stage/math.h"

namespace stage {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A sprite chosen by name from the sprite catalog, drawn by draw order.
struct SpriteRenderer {
    std::string sprite;
    int order = 0;
    Color color;
    bool visible = true;
    bool flip_x = false;
    MaskInteraction mask = MaskInteraction::None;
    // Cut away whole, as if masks covered every bit of it: the stage does not draw it, while a
    // photo of what it belongs to, which draws no masks, still does.
    bool cut_away = false;
};

// A sprite that cuts holes: renderers with a mask interaction show or hide where it lies
// (the bites taken out of a dish).
struct SpriteMask {
    std::string sprite;
    bool enabled = true;
};

struct BoxCollider {
    bool enabled = true;
    Vec2 size{1, 1};
    Vec2 center{0, 0};
    std::string tag;
    // A veil: under it the pointer meets only what is drawn above it. Whatever it is drawn
    // over is out of reach, however near the camera it stands.
    bool covers = false;
};

// Calls a handler of a component when an enabled button is tapped (pressed and released on it).
struct TapButton {
    bool enabled = true;
    std::string handler;    // handler name, checked when the scene loads
    std::string component;  // the component type that owns the handler; empty: the scene's controller
};

class AudioOutput;

// Plays one clip through the platform's audio output. Sound cues are objects carrying one.
class AudioSource {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool play_on_awake = false;

    void play();
    void stop();
    bool is_playing() const;
    void set_volume(float v);

    void attach(AudioOutput* output) { output_ = output; }

private:
    AudioOutput* output_ = nullptr;
};

enum class ParticleLook { Sparkles, Fragments, Stream, Crumbs };

struct Particle {
    Vec3 position;
    Vec2 velocity;
    float age = 0, life = 1;
    float size = 0.1f;
    float spin = 0, angle = 0;
    Color color;
};

// A particle effect: emits while playing, or in bursts. Simulated by the stage so that every
// back end shows the same particles.
struct ParticleEmitter {
    ParticleLook look = ParticleLook::Sparkles;
    std::string sprite;               // empty: the front end draws the look's own shape
    bool playing = false;
    bool play_on_awake = false;
    float rate = 30;                  // particles a second while playing
    int burst = 0;                    // particles at each play
    float duration = 0;               // seconds of emission per play; 0 = until stopped
    float life = 1.2f;
    float speed = 2.0f;
    float spread = 360;               // degrees around direction
    float direction = 90;             // degrees, 90 = up
    float gravity = -3.0f;
    float size = 0.15f;
    Vec2 area{0, 0};                  // emission box around the object
    std::vector<Color> colors{Color{}};

    std::vector<Particle> particles;
    float emit_debt = 0;
    float played_for = 0;
    unsigned seed = 1;

    void play() { playing = true; played_for = 0; pending_burst += burst; }
    void stop() { playing = false; }
    void emit(int count) { pending_burst += count; }
    bool is_playing() const { return playing; }
    bool is_alive() const { return playing || !particles.empty() || pending_burst > 0; }
    int pending_burst = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextLabel {
    std::string text;
    float size = 0.4f;       // letter height in world units
    Color color{0.25f, 0.13f, 0.3f, 1};
    TextAlign align = TextAlign::Center;
    float max_width = 0;     // world units; 0 = no wrapping
    // The most lines the label's box holds (0: no limit): a text that wraps to more, in some
    // language, is drawn with smaller letters until it fits.
    int max_lines = 0;
    int visible_characters = -1;  // -1 = all; a typed instruction reveals them one by one
    int order = 0;
    bool outline = true;
};

struct AnimationClip {
    std::vector<std::string> sprites;
    float fps = 10;
    bool loop = true;
};

// Sprite animation clips: sprite names shown one after another on the object's renderer.
struct SpriteAnimator {
    std::map<std::string, AnimationClip> clips;
    std::string default_clip;
    std::string clip;        // the clip being shown
    bool playing = false;
    float time = 0;
    bool play_on_awake = false;

    // Plays a clip from its first frame; an empty name plays the default clip.
    void play(const std::string& name = "") { clip = name.empty() ? default_clip : name; time = 0; playing = true; }
    void pause() { playing = false; }
    void resume() { if (!clip.empty()) playing = true; }
    bool is_playing() const { return playing; }
};

// A horizontal scroll view: its content child slides sideways by drag, clipped to the viewport.
struct ScrollView {
    Vec2 viewport{4, 2};     // world size around the object's position
    std::string content;     // name of the child that moves
    float content_width = 4; // world width of the content
    float offset = 0;        // how far the content has moved left
    float velocity = 0;
};

// The optional parts an object may carry, as a scene file gives them and as an object holds them.
struct Parts {
    std::optional<SpriteRenderer> sprite;
    std::optional<BoxCollider> collider;
    std::optional<TapButton> button;
    std::optional<AudioSource> audio;
    std::optional<ParticleEmitter> particles;
    std::optional<TextLabel> text;
    std::optional<SpriteAnimator> animator;
    std::optional<ScrollView> scroll;
    std::optional<SpriteMask> mask;
};

}  // namespace stage
