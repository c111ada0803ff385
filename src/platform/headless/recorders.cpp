#include "platform/headless/recorders.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <vorbis/vorbisfile.h>

#include "stage/game_content.h"
#include "stage/parts.h"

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
        seconds = file.extension() == ".ogg" ? ogg_vorbis_seconds(file) : wav_seconds(file);
    }
    if (seconds < 0) seconds = 1;
    lengths_[clip] = seconds;
    return seconds;
}

void RecordingAudio::play(const stage::AudioSource& source) {
    played.push_back(source.clip);
    playing_[&source] = {clock_(), clip_length(source.clip), source.loop};
}

bool RecordingAudio::is_playing(const stage::AudioSource& source) const {
    const auto it = playing_.find(&source);
    if (it == playing_.end()) return false;
    return it->second.loop || clock_() < it->second.started + it->second.length;
}

double wav_seconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return -1;
    std::uint32_t byte_rate = 0;
    while (in) {
        std::array<char, 8> head{};
        if (!in.read(head.data(), head.size())) break;
        std::uint32_t size = 0;
        std::memcpy(&size, head.data() + 4, 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<char, 16> fmt{};
            if (size < fmt.size() || !in.read(fmt.data(), fmt.size())) return -1;
            std::memcpy(&byte_rate, fmt.data() + 8, 4);
            in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            return byte_rate == 0 ? -1 : static_cast<double>(size) / byte_rate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

double ogg_vorbis_seconds(const std::filesystem::path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0) return -1;
    const double seconds = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    return seconds;
}

}  // namespace platform
