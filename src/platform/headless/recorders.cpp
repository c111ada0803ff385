/*
 * Keeps what the game logs and plays, and counts a source as playing for as long as its clip lasts
 * on the given clock. Lengths come from the clip files: WAV chunks are walked here, and Ogg Vorbis
 * is handed to libvorbisfile over bytes in memory. The readers answer negative for what they
 * cannot read, which clip_length turns into one second.
 */
#include "platform/headless/recorders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include <vorbis/vorbisfile.h>

#include "stage/game_content.h"
#include "stage/parts.h"
#include "stage/regular_file.h"

namespace platform {

void RecordingServices::log(std::string_view line) {
    lines.emplace_back(line);
    if (echo_) echo_(line);
}

RecordingAudio::RecordingAudio(Clock clock, std::filesystem::path clip_dir)
    : clock_(std::move(clock)), clip_dir_(std::move(clip_dir)) {}

double RecordingAudio::clip_length(const std::string& clip) const {
    if (const auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double seconds = -1;
    if (!clip_dir_.empty()) {
        const auto file = stage::clip_file(clip_dir_, clip);
        seconds = clip_file_seconds(file);
    }
    if (seconds < 0) seconds = 1;
    // The one-second fallback is kept too, so a clip that cannot be read is tried only once.
    lengths_[clip] = seconds;
    return seconds;
}

void RecordingAudio::play(const stage::AudioSource& source) {
    played.push_back(source.clip);
    // Starting a source again replaces its entry, so its time runs from the new start.
    playing_[&source] = {clock_(), clip_length(source.clip), source.loop};
}

bool RecordingAudio::is_playing(const stage::AudioSource& source) const {
    const auto it = playing_.find(&source);
    if (it == playing_.end()) return false;
    // A 2 s clip started at 10 s plays until just before 12 s. Its entry stays after that, so time
    // alone decides.
    return it->second.loop || clock_() < it->second.started + it->second.length;
}

namespace {

// A file in memory as libvorbisfile reads one: read, seek and tell over the bytes.
struct MemoryFile {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t memory_read(void* into, std::size_t size, std::size_t count, void* source) {
    auto& m = *static_cast<MemoryFile*>(source);
    // Guards the division below. As with fread, the result counts whole items, not bytes.
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (m.bytes.size() - m.at) / size);
    std::memcpy(into, m.bytes.data() + m.at, n * size);
    m.at += n * size;
    return n;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<MemoryFile*>(source);
    const ogg_int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.at)
                                                                         : static_cast<ogg_int64_t>(m.bytes.size());
    const ogg_int64_t to = from + offset;
    // The end itself is a valid position. Keeping at within the bytes means the subtraction in
    // memory_read cannot wrap.
    if (to < 0 || to > static_cast<ogg_int64_t>(m.bytes.size())) return -1;
    m.at = static_cast<std::size_t>(to);
    return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

double wav_seconds(std::string_view bytes) {
    std::size_t at = 0;
    const auto take = [&](std::size_t n) -> std::optional<std::string_view> {
        // A take that fails moves nothing, so at never passes the end.
        if (bytes.size() - at < n) return std::nullopt;
        const std::string_view out = bytes.substr(at, n);
        at += n;
        return out;
    };
    const auto riff = take(12);
    if (!riff || riff->substr(0, 4) != "RIFF" || riff->substr(8, 4) != "WAVE") return -1;
    std::uint32_t byte_rate = 0;
    while (const auto head = take(8)) {
        std::uint32_t size = 0;
        std::memcpy(&size, head->data() + 4, 4);
        if (head->substr(0, 4) == "fmt ") {
            const auto fmt = take(16);
            if (size < 16 || !fmt) return -1;
            std::memcpy(&byte_rate, fmt->data() + 8, 4);
            // Chunks are padded to an even length: a size of 17 leaves 1 byte and 1 of padding to
            // skip after the 16 read.
            if (!take(size - 16 + (size & 1))) break;
        } else if (head->substr(0, 4) == "data") {
            // A rate of 0 also means that no "fmt " chunk came before the data.
            return byte_rate == 0 ? -1 : static_cast<double>(size) / byte_rate;
        } else if (!take(std::size_t{size} + (size & 1))) {
            break;
        }
    }
    return -1;
}

double ogg_vorbis_seconds(std::string_view bytes) {
    MemoryFile source{bytes};
    // There is no close callback, since the bytes belong to the caller.
    const ov_callbacks callbacks{memory_read, memory_seek, nullptr, memory_tell};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&source, &vorbis, nullptr, 0, callbacks) != 0) return -1;
    const double seconds = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    return seconds;
}

double clip_file_seconds(const std::filesystem::path& file) {
    const stage::RegularFile f = stage::read_regular_file(file, stage::file_limits::sound);
    if (!f.read()) return -1;
    return file.extension() == ".ogg" ? ogg_vorbis_seconds(f.text) : wav_seconds(f.text);
}

}  // namespace platform
