#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/audio.h"
#include "stage/scene_data.h"

namespace platform::sdl {

// The game's sound through SDL2_mixer: every audio source gets a mixer channel while it plays;
// looping sources (the music) play until stopped. With no sound card the mixer runs on SDL's
// silent driver, so the game runs the same.
class MixerAudio final : public stage::AudioOutput {
public:
    // Clips are read from `<clip_dir>/<clip>.ogg` (or .wav), each when it first plays: decoded,
    // the two music loops alone are ten times what the files hold.
    explicit MixerAudio(std::filesystem::path clip_dir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Reads a clip now; throws ContentError naming the file when it is missing or broken.
    void preload(const std::string& clip);
    // Starts decoding a clip on a worker thread, to be taken when it first plays (the music:
    // half a minute of it decodes while the window opens instead of in the first frame).
    void prefetch(const std::string& clip);
    // Without decoding it: throws ContentError naming the file when a clip is missing or is no
    // sound file at all (a file broken further in costs its sound when it plays, nothing more).
    void check(const std::string& clip) const;
    // Which SDL audio driver plays the sound ("dummy" with no sound card; empty: no sound at all).
    const std::string& driver() const { return driver_; }
    // Holds every channel while the window is in the background.
    void pause_all(bool paused);

    void play(const stage::AudioSource& source) override;
    void stop(const stage::AudioSource& source) override;
    void set_volume(const stage::AudioSource& source) override;
    bool is_playing(const stage::AudioSource& source) const override;
    void forget(const stage::AudioSource& source) override;

private:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    static Decoded decode(const std::filesystem::path& file);
    Mix_Chunk* chunk(const std::string& clip);
    int channel_of(const stage::AudioSource& source) const;

    std::filesystem::path clip_dir_;
    std::string driver_;
    std::map<std::string, ChunkPtr> chunks_;
    std::map<std::string, std::future<Decoded>> decoding_;
    std::map<const stage::AudioSource*, int> channels_;
    std::vector<const stage::AudioSource*> owners_;  // per channel: the source that last played on it
};

// Every clip the scenes' audio sources name, once each; or those of looping sources only.
enum class Clips { All, Looping };
std::vector<std::string> clips_of(const std::vector<stage::SceneData>& scenes, Clips which = Clips::All);

}  // namespace platform::sdl
