#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "stage/audio.h"
#include "stage/services.h"

namespace platform {

struct Alert {
    std::string title, message, button;
};

// Services with no outside world: every call is kept so that tests and scenario scripts can read
// what the game asked for. The log is echoed to an optional stream sink.
class RecordingServices final : public stage::Services {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit RecordingServices(Sink echo = {}) : echo_(std::move(echo)) {}

    void log(std::string_view line) override;
    void open_url(const std::string& address) override { urls.push_back(address); }
    void quit() override { ++quits; }
    void request_review() override { ++reviews; }
    void alert(const std::string& title, const std::string& message, const std::string& button) override {
        alerts.push_back({title, message, button});
    }

    std::vector<std::string> lines;
    std::vector<std::string> urls;
    std::vector<Alert> alerts;
    int quits = 0;
    int reviews = 0;

private:
    Sink echo_;
};

// Sound with no sound card: keeps which sources play and for how long their clips last (read
// from the rendered sound files when a folder is given; otherwise a clip lasts one second).
class RecordingAudio final : public stage::AudioOutput {
public:
    using Clock = std::function<double()>;
    RecordingAudio(Clock clock, std::filesystem::path clip_dir = {});

    void play(const stage::AudioSource& source) override;
    void stop(const stage::AudioSource& source) override { playing_.erase(&source); }
    void set_volume(const stage::AudioSource&) override {}
    bool is_playing(const stage::AudioSource& source) const override;
    void forget(const stage::AudioSource& source) override { playing_.erase(&source); }

    double clip_length(const std::string& clip) const;
    std::vector<std::string> played;  // clip names, in the order they were started

private:
    struct Playing {
        double started;
        double length;
        bool loop;
    };
    Clock clock_;
    std::filesystem::path clip_dir_;
    mutable std::map<std::string, double> lengths_;
    std::map<const stage::AudioSource*, Playing> playing_;
};

// Seconds of sound in a 16-bit PCM WAV file's bytes; a negative value when they are not one.
double wav_seconds(std::string_view bytes);
// Seconds of sound in an Ogg Vorbis file's bytes (its headers and last page only); negative
// when they are not one.
double ogg_vorbis_seconds(std::string_view bytes);
// Seconds of sound in a rendered clip's file, Ogg (.ogg) or WAV; negative when it is no regular
// file or holds no such sound.
double clip_file_seconds(const std::filesystem::path& file);

}  // namespace platform
