#pragma once

#include "stage/math.h"
#include "stage/parts.h"

namespace stage {

// One frame of a particle emitter at `origin`: the bursts asked for and the flow while it plays
// are spawned (seeded, so a run repeats exactly), every particle moves, falls and turns, and the
// ones past their life go.
void advance(ParticleEmitter& emitter, Vec3 origin, float dt);

}  // namespace stage
