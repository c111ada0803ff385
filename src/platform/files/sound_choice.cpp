#include "platform/files/sound_choice.h"

#include <nlohmann/json.hpp>

#include "stage/printable_text.h"
#include "stage/strict_json.h"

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
    const KeptFile::Read kept = file_.read();
    if (!kept.missing && !kept.text) {
        fault(kept.fault);
    } else if (kept.text) {
        std::string why;
        const auto parsed = stage::parse_strict_json(*kept.text, why);
        const nlohmann::json doc = parsed ? *parsed : nlohmann::json();
        const auto sound = doc.is_object() ? doc.find("sound") : doc.end();
        if (!parsed && why != "is not valid JSON")
            fault(why);
        else if (!doc.is_object())
            fault("is not a JSON object");
        else if (sound == doc.end() || !sound->is_string())
            fault("has no \"sound\" text");
        else if (*sound == "on" || *sound == "off")
            out.on = *sound == "on";
        else
            fault("has an unknown sound value \"" + stage::printable_text(sound->get<std::string>()) + "\"");
    }
    add_to_note(out.note, file_.remove_stale_temporaries());
    return out;
}

std::optional<std::string> SoundChoiceStore::save(bool on) const {
    return file_.save(nlohmann::json{{"sound", on ? "on" : "off"}}.dump() + "\n");
}

}  // namespace platform
