/*
 * Passes a source's calls on to the platform's output as calls about a copy of that source, made
 * on first use and refreshed before play, stop and set_volume. Turning the sound on or off
 * rewrites the copies and sends out their volumes at once.
 */
#include "stage/sound_switch.h"

namespace stage {

void SoundSwitch::hear(const AudioSource& source, AudioSource& heard) const {
    heard.clip = source.clip;
    heard.loop = source.loop;
    heard.volume = on_ ? source.volume : 0;
}

AudioSource& SoundSwitch::stand_in(const AudioSource& source) {
    auto& slot = stand_ins_[&source];
    if (!slot) slot = std::make_unique<AudioSource>();
    hear(source, *slot);
    return *slot;
}

void SoundSwitch::set_on(bool on) {
    if (on_ == on) return;
    on_ = on;
    for (auto& [source, heard] : stand_ins_) {
        hear(*source, *heard);
        output_.set_volume(*heard);
    }
}

void SoundSwitch::play(const AudioSource& source) { output_.play(stand_in(source)); }

void SoundSwitch::stop(const AudioSource& source) { output_.stop(stand_in(source)); }

void SoundSwitch::set_volume(const AudioSource& source) { output_.set_volume(stand_in(source)); }

bool SoundSwitch::is_playing(const AudioSource& source) const {
    const auto it = stand_ins_.find(&source);
    return it != stand_ins_.end() && output_.is_playing(*it->second);
}

// set_on reads the sources in the map through their pointers, so a source must be forgotten before
// it goes away.
void SoundSwitch::forget(const AudioSource& source) {
    const auto it = stand_ins_.find(&source);
    if (it == stand_ins_.end()) return;
    output_.forget(*it->second);
    stand_ins_.erase(it);
}

}  // namespace stage
