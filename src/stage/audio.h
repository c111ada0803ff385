#pragma once

namespace stage {

class AudioSource;

// The platform's sound output: the mixer in the window build, a recorder headless.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual void set_volume(const AudioSource& source) = 0;
    virtual bool is_playing(const AudioSource& source) const = 0;
    // The source's object is gone: stop it and forget it.
    virtual void forget(const AudioSource& source) = 0;
};

}  // namespace stage
