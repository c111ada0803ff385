#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/sdl/worker_threads.h"
#include "stage/errors.h"
#include "stage/regular_file.h"
#include "stage/game_content.h"
#include "stage/parts.h"

namespace platform::sdl {
namespace {

constexpr int first_channels = 32;

bool open_mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixer_volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void collect_clips(const std::vector<stage::ObjectData>& objects, bool looping_only, std::set<std::string>& out) {
    for (const stage::ObjectData& o : objects) {
        if (o.parts.audio && !o.parts.audio->clip.empty() && (!looping_only || o.parts.audio->loop))
            out.insert(o.parts.audio->clip);
        collect_clips(o.children, looping_only, out);
    }
}

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path clip_dir) : clip_dir_(std::move(clip_dir)) {
    bool open = open_mixer();
    if (!open) {
        // No sound card (or none we may use): the silent driver keeps time like a real one.
        std::cerr << "sprinkle: no sound device (" << SDL_GetError() << "), playing silently\n";
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open = open_mixer();
    }
    if (!open) {
        std::cerr << "sprinkle: cannot start even the silent sound driver: " << SDL_GetError() << "\n";
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(first_channels)), nullptr);
}

MixerAudio::~MixerAudio() {
    if (driver_.empty()) return;
    for (auto& [clip, decoding] : decoding_) ChunkPtr{decoding.get().chunk};
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// How a missing clip is named: either file would do.
std::string missing_clip(const std::filesystem::path& dir, const std::string& clip) {
    return (dir / (clip + ".ogg")).string() + " or " + (dir / (clip + ".wav")).string() + ": no such sound";
}

MixerAudio::Decoded MixerAudio::decode(const std::filesystem::path& file) {
    // One clip at a time: SDL_mixer's loading is not made for two threads at once, and two
    // loops decoding side by side now and then failed ("No conversion from source format to
    // float available"), leaving the game without its music.
    static std::mutex one_at_a_time;
    const std::lock_guard lock(one_at_a_time);
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::sound);
    if (!f.read()) return {nullptr, f.why};
    // The chunk holds the decoded samples: the file's bytes may go once it is made.
    SDL_RWops* bytes = SDL_RWFromConstMem(f.text.data(), static_cast<int>(f.text.size()));
    Decoded d{bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr, {}};
    if (!d.chunk) d.error = Mix_GetError();
    return d;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    const auto file = stage::clip_file(clip_dir_, clip);
    Decoded d;
    if (auto it = decoding_.find(clip); it != decoding_.end()) {
        d = it->second.get();
        decoding_.erase(it);
    } else {
        if (!std::filesystem::exists(file)) throw stage::ContentError(missing_clip(clip_dir_, clip));
        d = decode(file);
    }
    ChunkPtr c{d.chunk};
    if (!c) throw stage::ContentError(file.string() + ": cannot read this sound: " + d.error);
    return chunks_.emplace(clip, std::move(c)).first->second.get();
}

void MixerAudio::prefetch(const std::string& clip) {
    if (driver_.empty() || chunks_.contains(clip) || decoding_.contains(clip)) return;
    const auto file = stage::clip_file(clip_dir_, clip);
    if (!std::filesystem::exists(file)) return;  // play() names it, as it does any missing clip
    decoding_.emplace(clip, std::async(worker_launch, [file] { return decode(file); }));
}

void MixerAudio::preload(const std::string& clip) {
    if (!driver_.empty()) chunk(clip);
}

void MixerAudio::check(const std::string& clip) const {
    const auto file = stage::clip_file(clip_dir_, clip);
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::sound);
    if (f.fault == stage::RegularFile::Fault::Missing) throw stage::ContentError(missing_clip(clip_dir_, clip));
    if (!f.read()) throw stage::ContentError(file.string() + ": cannot read this sound: it " + f.why);
    const std::string_view head = std::string_view(f.text).substr(0, 4);
    if (head != (file.extension() == ".ogg" ? "OggS" : "RIFF"))
        throw stage::ContentError(file.string() + ": cannot read this sound: not an Ogg or WAV file");
}

void MixerAudio::pause_all(bool paused) {
    if (driver_.empty()) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

int MixerAudio::channel_of(const stage::AudioSource& source) const {
    const auto it = channels_.find(&source);
    if (it == channels_.end()) return -1;
    // The channel may have finished and gone to another source since.
    return owners_[static_cast<std::size_t>(it->second)] == &source ? it->second : -1;
}

void MixerAudio::play(const stage::AudioSource& source) {
    if (driver_.empty() || source.clip.empty()) return;
    Mix_Chunk* c = nullptr;
    try {
        c = chunk(source.clip);
    } catch (const stage::ContentError& e) {
        // Clips were checked at start; one that breaks later costs its sound, not the game.
        std::cerr << "sprinkle: " << e.what() << "\n";
        return;
    }
    if (const int ch = channel_of(source); ch >= 0) Mix_HaltChannel(ch);
    int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (ch < 0) {
        owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2)), nullptr);
        ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    }
    if (ch < 0) return;
    Mix_Volume(ch, mixer_volume(source.volume));
    owners_[static_cast<std::size_t>(ch)] = &source;
    channels_[&source] = ch;
}

void MixerAudio::stop(const stage::AudioSource& source) {
    if (const int ch = channel_of(source); ch >= 0) Mix_HaltChannel(ch);
    channels_.erase(&source);
}

void MixerAudio::set_volume(const stage::AudioSource& source) {
    if (const int ch = channel_of(source); ch >= 0) Mix_Volume(ch, mixer_volume(source.volume));
}

bool MixerAudio::is_playing(const stage::AudioSource& source) const {
    const int ch = channel_of(source);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::forget(const stage::AudioSource& source) {
    const int ch = channel_of(source);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        owners_[static_cast<std::size_t>(ch)] = nullptr;
    }
    channels_.erase(&source);
}

std::vector<std::string> clips_of(const std::vector<stage::SceneData>& scenes, Clips which) {
    std::set<std::string> clips;
    for (const stage::SceneData& s : scenes) collect_clips(s.objects, which == Clips::Looping, clips);
    return {clips.begin(), clips.end()};
}

}  // namespace platform::sdl
