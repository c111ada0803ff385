/*
 * Keeps the on/off sound setting as a one-key JSON object, leaving the file reading and writing to
 * a KeptFile; whatever load() cannot use becomes sound on plus a note, not an error for the
 * caller.
 */
#include "platform/files/sound_choice.h"

#include <nlohmann/json.hpp>

#include "stage/printable_text.h"

namespace platform {
namespace {

// {"sound": "off"} and some white space; anything far bigger is not ours.
constexpr std::uintmax_t max_file_bytes = 1024;

}  // namespace

SoundChoiceStore::SoundChoiceStore(std::filesystem::path folder) : file_(std::move(folder), file_name, max_file_bytes) {}

SoundChoiceStore::Loaded SoundChoiceStore::load() const {
    Loaded out;
    auto fault = [&](const std::string& why) {
        out.on = true;
        out.note = "the sound choice " + file().string() + " " + why + "; sound on";
    };
    const KeptFile::ReadObject kept = file_.read_object();
    if (kept.object) {
        const nlohmann::json& doc = *kept.object;
        const auto sound = doc.find("sound");
        // The end() test must come first, since an end iterator cannot be dereferenced.
        if (sound == doc.end() || !sound->is_string())
            fault("has no \"sound\" text");
        else if (*sound == "on" || *sound == "off")
            out.on = *sound == "on";
        else
            fault("has an unknown sound value \"" + stage::printable_text(sound->get<std::string>()) + "\"");
    } else if (!kept.missing) {
        // A missing file skips this: sound stays on with no fault noted.
        fault(kept.fault);
    }
    // Runs after every outcome of the read, even a missing or faulty file.
    add_to_note(out.note, file_.remove_stale_temporaries());
    return out;
}

std::optional<std::string> SoundChoiceStore::save(bool on) const {
    // save(false) hands over {"sound":"off"} and a newline, which load() turns back into false.
    return file_.save(nlohmann::json{{"sound", on ? "on" : "off"}}.dump() + "\n");
}

}  // namespace platform
