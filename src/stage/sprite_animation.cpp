#include "stage/sprite_animation.h"

#include <cmath>

namespace stage {

void advance(SpriteAnimator& a, SpriteRenderer& sprite, float dt) {
    if (!a.playing) return;
    const auto it = a.clips.find(a.clip);
    if (it == a.clips.end() || it->second.sprites.empty()) return;
    const AnimationClip& clip = it->second;
    a.time += dt;
    const auto frames = static_cast<float>(clip.sprites.size());
    // Wrapped or clamped while still a float: a clip left running for days, or an absurd speed,
    // must not overflow the index.
    float frame = a.time * clip.fps + 1e-4f;
    if (clip.loop) frame = std::fmod(frame, frames);
    if (frame >= frames) frame = frames - 1, a.playing = false;
    if (!(frame >= 0)) frame = 0;  // NaN too
    sprite.sprite = clip.sprites[static_cast<std::size_t>(frame)];
}

}  // namespace stage
