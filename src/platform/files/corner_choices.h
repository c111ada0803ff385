#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/kept_file.h"

namespace platform {

// What a grown-up chose in the grown-ups' corner, kept between runs. The sound choice has its
// own file (the sound button writes it too); these are the rest.
struct CornerChoices {
    bool tap_to_place = false;
    bool switch_scanning = false;
    double scan_step_s = 1.5;  // 1 to 4
    double hint_wait_s = 5;    // 1 to 60
    // A catalogue's code ("de", "pt_BR"), "en" for English, or empty: the language the device
    // asks for. Letters, digits and one '_' only, so it can never name another path.
    std::string language;

    bool operator==(const CornerChoices&) const = default;
};

// corner.json in the data folder: {"tap_to_place": false, "switch_scanning": false,
// "scan_step_s": 1.5, "hint_wait_s": 5, "language": ""}. Each value that is missing, of the
// wrong type or out of range takes its default (the settings file's), and the others stay.
class CornerChoicesStore {
public:
    static constexpr const char* file_name = "corner.json";
    static constexpr double min_scan_step_s = 1, max_scan_step_s = 4;
    static constexpr double min_hint_wait_s = 1, max_hint_wait_s = 60;

    // An empty folder keeps nothing: every run starts with the defaults.
    explicit CornerChoicesStore(std::filesystem::path folder);

    std::filesystem::path file() const { return file_.file(); }

    struct Loaded {
        CornerChoices choices;
        // One line for the log naming what could not be used (values from it escaped and cut
        // short) or the temporary files of interrupted saves removed; empty otherwise.
        std::string note;
    };
    // Never throws.
    Loaded load(const CornerChoices& defaults) const;
    // The reason when the choices could not be written; nothing on success. Written whole.
    std::optional<std::string> save(const CornerChoices& choices) const;

private:
    KeptFile file_;
};

// Whether a text may stand as a kept language code: empty, or 2-3 lowercase letters with an
// optional '_' and 2-4 letters or digits of region or script ("pt_BR", "zh_CN").
bool keepable_language_code(const std::string& code);

}  // namespace platform
