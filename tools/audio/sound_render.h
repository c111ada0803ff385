#pragma once

#include <cstdint>
#include <vector>

#include "sound_description.h"

namespace sprinkle::tools {

// The whole clip at sample_rate, mono, scaled so its peak is the description's level.
// Throws ToolError when the description renders silence (every gain 0, say).
std::vector<float> render_sound(const SoundDescription& sound);

// 16-bit PCM WAV, mono, sample_rate. Samples are clamped to [-1, 1].
std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples);

// Ogg Vorbis, mono, sample_rate, at a quality where nobody hears the difference from the WAV
// (about 80 kbit/s for the game's sounds, a tenth of the WAV). Every sample is kept: decoding
// gives back exactly samples.size() of them. Throws ToolError if the encoder refuses.
inline constexpr float vorbis_quality = 0.4f;  // libvorbis's -0.1 (smallest) to 1 (best)
std::vector<std::uint8_t> encode_ogg_vorbis(const std::vector<float>& samples);

struct SoundStats {
    double seconds = 0.0;
    double peak = 0.0;
    double rms = 0.0;
};
SoundStats measure(const std::vector<float>& samples);

}  // namespace sprinkle::tools
