#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "stage/audio.h"
#include "stage/scene_content.h"
#include "stage/scene_data.h"

namespace platform::sdl {

// The game's sound through SDL2_mixer. Effects are decoded whole and get a mixer channel while
// they play; a long loop (the music) is streamed instead: decoded as it plays from its file's
// bytes, a few kilobytes at a time, where decoded whole a half-minute loop would hold ten times
// what its file does. Looping sources play until stopped. With no sound card the mixer runs on
// SDL's silent driver, which mixes (and so decodes) as a card would.
class MixerAudio final : public stage::AudioOutput {
public:
    // A looping clip at least this long is music, streamed; only one streams at a time, and a
    // newer one takes over from the one before (the main menu switches tracks that way).
    static constexpr double music_seconds = 10;

    // Clips are read from `<clip_dir>/<clip>.ogg` (or .wav), each when it first plays or when a
    // scene that names it starts. `content` says which files are still on their way (a browser
    // receives them while the game runs).
    explicit MixerAudio(std::filesystem::path clip_dir, const stage::SceneContent& content = stage::content_on_hand());
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Reads a clip now; throws ContentError naming the file when it is missing or broken.
    void preload(const std::string& clip);
    // Starts decoding an effect on a worker thread, to be taken when it first plays.
    void prefetch(const std::string& clip);
    // Without decoding it: throws ContentError naming the file when a clip is missing or is no
    // sound file at all (a file broken further in costs its sound when it plays, nothing more).
    void check(const std::string& clip) const;
    // A scene starts that names these clips (`looping`: those its looping sources play): the
    // effects decoded for the scenes before that it does not name go (each once it has finished
    // playing), and its own are decoded ahead, so that its first sound does not wait for a
    // decode. Its music is not: that streams when it plays.
    void scene_starts(const std::set<std::string, std::less<>>& clips,
                      const std::set<std::string, std::less<>>& looping = {});
    // Once a frame: a looping source asked to play while its file was still coming starts now
    // if it has come; effects let go are freed once silent.
    void update();
    // Which SDL audio driver plays the sound ("dummy" with no sound card; empty: no sound at all).
    const std::string& driver() const { return driver_; }
    // Holds every channel and the music while the window is in the background.
    void pause_all(bool paused);

    // What the mixer holds: the decoded effects' samples, in bytes; the clips decoded or being
    // decoded ahead; the clip streamed now (empty when none); whether a source plays as it.
    std::size_t decoded_bytes() const;
    std::vector<std::string> decoded_clips() const;
    const std::string& streamed_clip() const;
    bool streams(const stage::AudioSource& source) const;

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
    // The streamed loop: its file's bytes, which the stream reads as it plays.
    struct Music;
    static Decoded decode(const std::filesystem::path& file);
    Mix_Chunk* chunk(const std::string& clip);
    // The clip as music to stream, when it is a long one; nothing for an effect. Throws
    // ContentError for a file that cannot be read.
    std::unique_ptr<Music> open_music(const std::string& clip);
    bool play_music(const stage::AudioSource& source);
    // Whether a looping clip is long enough to stream (its file read once to know).
    bool is_music(const std::string& clip);
    void end_music();
    int channel_of(const stage::AudioSource& source) const;
    bool coming(const std::string& clip) const;
    bool chunk_playing(const Mix_Chunk* c) const;

    std::filesystem::path clip_dir_;
    const stage::SceneContent& content_;
    std::string driver_;
    std::map<std::string, ChunkPtr> chunks_;
    std::map<std::string, std::future<Decoded>> decoding_;
    std::vector<std::future<Decoded>> dropped_;  // decodes no scene wants any more, freed when done
    std::set<std::string> letting_go_;           // effects to free once no channel plays them
    std::set<std::string> short_loops_;          // looping clips found too short to stream
    std::set<std::string> music_clips_;          // and those found long enough
    std::unique_ptr<Music> music_;
    const stage::AudioSource* music_owner_ = nullptr;
    std::set<const stage::AudioSource*> waiting_;  // looping sources whose file is still coming
    std::map<const stage::AudioSource*, int> channels_;
    std::vector<const stage::AudioSource*> owners_;  // per channel: the source that last played on it
    bool paused_ = false;
};

// Every clip the scenes' audio sources name, once each.
std::vector<std::string> clips_of(const std::vector<stage::SceneData>& scenes);
// The clips a scene's looping sources play.
std::set<std::string, std::less<>> looping_clips(const stage::SceneData& scene);

}  // namespace platform::sdl
