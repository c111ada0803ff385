/*
 * Passes a source's calls on to its sound output; with none set, play and stop do nothing and
 * is_playing() is false.
 */
#include "stage/audio.h"

#include "stage/parts.h"

namespace stage {

void AudioSource::play() {
    if (output_) output_->play(*this);
}

void AudioSource::stop() {
    if (output_) output_->stop(*this);
}

bool AudioSource::is_playing() const { return output_ && output_->is_playing(*this); }

void AudioSource::set_volume(float v) {
    // Stored first, because the output is handed only the source.
    volume = v;
    if (output_) output_->set_volume(*this);
}

}  // namespace stage
