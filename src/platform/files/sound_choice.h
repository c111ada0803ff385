#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/kept_file.h"

namespace platform {

// The player's sound choice between runs: sound.json in the data folder, {"sound": "on"} or
// {"sound": "off"}. A missing, unreadable or strange file means sound on, the game's default.
class SoundChoiceStore {
public:
    static constexpr const char* file_name = "sound.json";

    // An empty folder keeps nothing: every run starts with sound on.
    explicit SoundChoiceStore(std::filesystem::path folder);

    std::filesystem::path file() const { return file_.file(); }

    struct Loaded {
        bool on = true;
        // One line for the log when the file could not be used (values from it escaped and cut
        // short) or temporary files of interrupted saves were removed; empty otherwise.
        std::string note;
    };
    // Never throws.
    Loaded load() const;
    // The reason when the choice could not be written; nothing on success.
    std::optional<std::string> save(bool on) const;

private:
    KeptFile file_;
};

}  // namespace platform
