#pragma once

#include <map>
#include <memory>

#include "stage/audio.h"
#include "stage/parts.h"

namespace stage {

// The game's sound as a whole, on or off (the sound button), between the stage's audio sources
// and the platform's output. Off, every source goes on as the game asked (the music loops on,
// is_playing answers as before) but at volume 0, so switching on again brings the music back
// where it has got to. The output hears of each source through a stand-in of its own that
// carries the volume the player hears.
class SoundSwitch final : public AudioOutput {
public:
    explicit SoundSwitch(AudioOutput& output) : output_(output) {}

    bool on() const { return on_; }
    void set_on(bool on);

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void set_volume(const AudioSource& source) override;
    bool is_playing(const AudioSource& source) const override;
    void forget(const AudioSource& source) override;

private:
    AudioSource& stand_in(const AudioSource& source);
    void hear(const AudioSource& source, AudioSource& heard) const;

    AudioOutput& output_;
    bool on_ = true;
    std::map<const AudioSource*, std::unique_ptr<AudioSource>> stand_ins_;
};

}  // namespace stage
