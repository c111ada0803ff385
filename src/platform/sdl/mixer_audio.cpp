#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iostream>
#include <mutex>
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
    // Undoes the audio start so that a second attempt initialises it again and picks up a changed
    // driver setting.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixer_volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

template <class Set>
void collect_clips(const std::vector<stage::ObjectData>& objects, bool looping_only, Set& out) {
    for (const stage::ObjectData& o : objects) {
        if (o.parts.audio && !o.parts.audio->clip.empty() && (!looping_only || o.parts.audio->loop))
            out.insert(o.parts.audio->clip);
        collect_clips(o.children, looping_only, out);
    }
}

// One clip at a time: SDL_mixer's loading is not made for two threads at once, and two loops
// decoding side by side now and then failed ("No conversion from source format to float
// available"), leaving the game without its music.
std::mutex& one_load_at_a_time() {
    static std::mutex m;
    return m;
}

// How a missing clip is named: either file would do.
std::string missing_clip(const std::filesystem::path& dir, const std::string& clip) {
    return (dir / (clip + ".ogg")).string() + " or " + (dir / (clip + ".wav")).string() + ": no such sound";
}

struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

}  // namespace

struct MixerAudio::Music {
    std::string clip;
    std::string bytes;  // the file, read once; the stream decodes from it as it plays
    std::unique_ptr<Mix_Music, MusicFree> stream;
};

MixerAudio::MixerAudio(std::filesystem::path clip_dir, const stage::SceneContent& content)
    : clip_dir_(std::move(clip_dir)), content_(content) {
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
    for (auto& decoding : dropped_)
        if (decoding.valid()) ChunkPtr{decoding.get().chunk};
    Mix_HaltChannel(-1);
    end_music();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::coming(const std::string& clip) const { return stage::clip_coming(content_, clip_dir_, clip); }

MixerAudio::Decoded MixerAudio::decode(const std::filesystem::path& file) {
    const std::lock_guard lock(one_load_at_a_time());
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::sound);
    if (!f.read()) return {nullptr, f.why};
    // The chunk holds the decoded samples: the file's bytes may go once it is made.
    SDL_RWops* bytes = SDL_RWFromConstMem(f.text.data(), static_cast<int>(f.text.size()));
    Decoded d{bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr, {}};
    if (!d.chunk) d.error = Mix_GetError();
    return d;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    letting_go_.erase(clip);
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

std::unique_ptr<MixerAudio::Music> MixerAudio::open_music(const std::string& clip) {
    if (short_loops_.contains(clip)) return nullptr;
    const auto file = stage::clip_file(clip_dir_, clip);
    auto music = std::make_unique<Music>();
    music->clip = clip;
    const std::lock_guard lock(one_load_at_a_time());
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::sound);
    if (f.fault == stage::RegularFile::Fault::Missing) throw stage::ContentError(missing_clip(clip_dir_, clip));
    if (!f.read()) throw stage::ContentError(file.string() + ": cannot read this sound: it " + f.why);
    music->bytes = f.text;
    SDL_RWops* bytes = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    music->stream.reset(bytes ? Mix_LoadMUS_RW(bytes, 1) : nullptr);
    if (!music->stream) throw stage::ContentError(file.string() + ": cannot read this sound: " + Mix_GetError());
    // Only a long loop is worth a stream of its own; a short one is decoded as the effects are,
    // and may play beside the music.
    if (Mix_MusicDuration(music->stream.get()) >= music_seconds) return music;
    short_loops_.insert(clip);
    return nullptr;
}

void MixerAudio::end_music() {
    if (!music_) return;
    Mix_HaltMusic();
    music_.reset();
    music_owner_ = nullptr;
}

bool MixerAudio::play_music(const stage::AudioSource& source) {
    if (music_ && music_->clip == source.clip) {
        // The same track again (or by another source): it starts over, as a channel would.
        Mix_HaltMusic();
    } else {
        std::unique_ptr<Music> next = open_music(source.clip);
        if (!next) return false;
        end_music();
        music_ = std::move(next);
    }
    music_owner_ = &source;
    Mix_VolumeMusic(mixer_volume(source.volume));
    if (Mix_PlayMusic(music_->stream.get(), -1) != 0) {
        std::cerr << "sprinkle: cannot play " << source.clip << ": " << Mix_GetError() << "\n";
        end_music();
        return true;
    }
    if (paused_) Mix_PauseMusic();
    return true;
}

void MixerAudio::prefetch(const std::string& clip) {
    if (driver_.empty() || chunks_.contains(clip) || decoding_.contains(clip) || coming(clip)) return;
    letting_go_.erase(clip);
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

bool MixerAudio::is_music(const std::string& clip) {
    if (short_loops_.contains(clip)) return false;
    if ((music_ && music_->clip == clip) || music_clips_.contains(clip)) return true;
    if (coming(clip)) return false;
    try {
        if (!open_music(clip)) return false;
    } catch (const stage::ContentError&) {
        return false;  // play() names what is wrong with it, when it plays
    }
    music_clips_.insert(clip);
    return true;
}

void MixerAudio::scene_starts(const std::set<std::string, std::less<>>& clips,
                              const std::set<std::string, std::less<>>& looping) {
    if (driver_.empty()) return;
    for (const auto& [clip, c] : chunks_)
        if (!clips.contains(clip)) letting_go_.insert(clip);
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (clips.contains(it->first)) {
            ++it;
            continue;
        }
        dropped_.push_back(std::move(it->second));
        it = decoding_.erase(it);
    }
    for (const std::string& clip : clips)
        if (!looping.contains(clip) || !is_music(clip)) prefetch(clip);
    update();
}

void MixerAudio::update() {
    if (driver_.empty()) return;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const stage::AudioSource* source = *it;
        if (coming(source->clip)) {
            ++it;
            continue;
        }
        it = waiting_.erase(it);
        play(*source);
    }
    for (auto it = letting_go_.begin(); it != letting_go_.end();) {
        const auto c = chunks_.find(*it);
        if (c != chunks_.end() && chunk_playing(c->second.get())) {
            ++it;
            continue;
        }
        if (c != chunks_.end()) chunks_.erase(c);
        it = letting_go_.erase(it);
    }
    // Where a decode cannot go to a thread of its own (the browser), one decode ahead runs a
    // frame, so that the scene's first sound does not wait for it at the tap.
    if constexpr (!has_worker_threads) {
        for (auto& [clip, decoding] : decoding_)
            if (decoding.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
                decoding.wait();
                break;
            }
    }
    // A decode ahead that is done is taken now, so that what the mixer holds is counted (one that
    // failed is tried again when its clip plays, which names what is wrong with it).
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        if (ChunkPtr c{it->second.get().chunk}) chunks_.emplace(it->first, std::move(c));
        it = decoding_.erase(it);
    }
    // A decode no scene wants is freed once done; one never started (the browser's, which runs
    // when asked) is simply not run.
    for (auto it = dropped_.begin(); it != dropped_.end();) {
        const std::future_status s = it->wait_for(std::chrono::seconds(0));
        if (s == std::future_status::timeout) {
            ++it;
            continue;
        }
        if (s == std::future_status::ready) ChunkPtr{it->get().chunk};
        it = dropped_.erase(it);
    }
}

bool MixerAudio::chunk_playing(const Mix_Chunk* c) const {
    for (int ch = 0; ch < static_cast<int>(owners_.size()); ++ch)
        if (Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == c) return true;
    return false;
}

void MixerAudio::pause_all(bool paused) {
    if (driver_.empty()) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

std::size_t MixerAudio::decoded_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [clip, c] : chunks_) bytes += c->alen;
    return bytes;
}

std::vector<std::string> MixerAudio::decoded_clips() const {
    std::set<std::string> out;
    for (const auto& [clip, c] : chunks_) out.insert(clip);
    for (const auto& [clip, d] : decoding_) out.insert(clip);
    return {out.begin(), out.end()};
}

const std::string& MixerAudio::streamed_clip() const {
    static const std::string none;
    return music_ ? music_->clip : none;
}

bool MixerAudio::streams(const stage::AudioSource& source) const { return music_ && music_owner_ == &source; }

// Example: source A finished on channel 3 and B then started there, so owners_[3] is B and A gets
// -1. A finished source whose channel was not reused still gets its number, which is why
// is_playing() also asks the mixer.
int MixerAudio::channel_of(const stage::AudioSource& source) const {
    const auto it = channels_.find(&source);
    if (it == channels_.end()) return -1;
    // The channel may have finished and gone to another source since.
    return owners_[static_cast<std::size_t>(it->second)] == &source ? it->second : -1;
}

void MixerAudio::play(const stage::AudioSource& source) {
    if (driver_.empty() || source.clip.empty()) return;
    waiting_.erase(&source);
    if (coming(source.clip)) {
        // Its file is on its way (a browser brings it after the first frame): a loop starts when
        // it comes. An effect is not played late: heard seconds after the tap it answers, it
        // would answer nothing.
        if (source.loop) waiting_.insert(&source);
        return;
    }
    if (const int ch = channel_of(source); ch >= 0) Mix_HaltChannel(ch);
    Mix_Chunk* c = nullptr;
    try {
        if (source.loop && play_music(source)) return;
        if (streams(source)) end_music();
        c = chunk(source.clip);
    } catch (const stage::ContentError& e) {
        // Clips were checked at start; one that breaks later costs its sound, not the game.
        std::cerr << "sprinkle: " << e.what() << "\n";
        return;
    }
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
    waiting_.erase(&source);
    if (streams(source)) end_music();
    if (const int ch = channel_of(source); ch >= 0) Mix_HaltChannel(ch);
    channels_.erase(&source);
}

void MixerAudio::set_volume(const stage::AudioSource& source) {
    if (streams(source)) Mix_VolumeMusic(mixer_volume(source.volume));
    if (const int ch = channel_of(source); ch >= 0) Mix_Volume(ch, mixer_volume(source.volume));
}

bool MixerAudio::is_playing(const stage::AudioSource& source) const {
    // A loop waiting for its file plays as far as the game is concerned: it will when it comes.
    if (waiting_.contains(&source)) return true;
    if (streams(source)) return Mix_PlayingMusic() != 0;
    const int ch = channel_of(source);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::forget(const stage::AudioSource& source) {
    waiting_.erase(&source);
    if (streams(source)) end_music();
    const int ch = channel_of(source);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        owners_[static_cast<std::size_t>(ch)] = nullptr;
    }
    channels_.erase(&source);
}

std::vector<std::string> clips_of(const std::vector<stage::SceneData>& scenes) {
    std::set<std::string> clips;
    for (const stage::SceneData& s : scenes) collect_clips(s.objects, false, clips);
    return {clips.begin(), clips.end()};
}

std::set<std::string, std::less<>> looping_clips(const stage::SceneData& scene) {
    std::set<std::string, std::less<>> clips;
    collect_clips(scene.objects, true, clips);
    return clips;
}

}  // namespace platform::sdl
