#pragma once

#include <cstdint>
#include <vector>

#include "sound_description.h"

namespace sprinkle::tools {

// One layer, sounding from its start: the gate lasts `gate` seconds, then the release. Pitch
// values of the layer are multiplied by `pitch_scale` (1 for a cue, the note's Hz for an
// instrument). Noise comes from `seed`, so the same inputs always give the same samples.
std::vector<float> render_layer(const Layer& layer, double gate, double pitch_scale, std::uint64_t seed);

// Envelope level `t` seconds after note-on for a gate of `gate` seconds; 0 from gate + release on.
double envelope_level(const Envelope& envelope, double gate, double t);

}  // namespace sprinkle::tools
