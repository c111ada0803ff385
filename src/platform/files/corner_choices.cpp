/*
 * Keeps the grown-ups' choices as a small JSON object and reads them back. Loading starts from the
 * caller's defaults and overwrites a value only once its own entry has passed its checks, so one
 * bad entry costs nothing but itself. What went wrong gathers into a single note for the log. Both
 * directions share the language check, while the time ranges are checked on loading; KeptFile does
 * the reading and the atomic replacing.
 */
#include "platform/files/corner_choices.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "stage/printable_text.h"

namespace platform {
namespace {

// Five short values and some white space; anything far bigger is not ours.
constexpr std::uintmax_t max_file_bytes = 4096;

}  // namespace

bool keepable_language_code(const std::string& code) {
    if (code.empty()) return true;
    const std::size_t bar = code.find('_');
    // Without a '_' bar is npos, and substr then takes the whole code.
    const std::string language = code.substr(0, bar);
    if (language.size() < 2 || language.size() > 3) return false;
    for (const char c : language)
        if (c < 'a' || c > 'z') return false;
    if (bar == std::string::npos) return true;
    const std::string region = code.substr(bar + 1);
    if (region.size() < 2 || region.size() > 4) return false;
    // A second '_' fails here: "pt_BR_x" splits at the first one, leaving "BR_x". The cast matters
    // because isalnum is undefined for negative char values.
    for (const char c : region)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

CornerChoicesStore::CornerChoicesStore(std::filesystem::path folder) : file_(std::move(folder), file_name, max_file_bytes) {}

CornerChoicesStore::Loaded CornerChoicesStore::load(const CornerChoices& defaults) const {
    Loaded out{defaults, {}};
    std::string faults;
    auto fault = [&](const std::string& why) { add_to_note(faults, why); };
    const KeptFile::ReadObject kept = file_.read_object();
    // A missing file is a fresh install, so the defaults stand and nothing is noted.
    if (!kept.object && !kept.missing) fault(kept.fault);
    if (kept.object) {
        const nlohmann::json& doc = *kept.object;
        auto flag = [&](const char* key, bool& into) {
            const auto it = doc.find(key);
            if (it == doc.end()) return fault(std::string("has no \"") + key + "\"");
            if (!it->is_boolean()) return fault(std::string("has a \"") + key + "\" that is not true or false");
            into = it->get<bool>();
        };
        auto seconds = [&](const char* key, double& into, double low, double high) {
            const auto it = doc.find(key);
            if (it == doc.end()) return fault(std::string("has no \"") + key + "\"");
            // Whole numbers count too: a 5 in the file is read as 5.0.
            if (!it->is_number()) return fault(std::string("has a \"") + key + "\" that is not a number");
            const double s = it->get<double>();
            // Both ends are allowed: a scan step of 4 is kept, 4.5 leaves the default.
            if (!(s >= low && s <= high)) return fault(std::string("has a \"") + key + "\" out of range");
            into = s;
        };
        flag("tap_to_place", out.choices.tap_to_place);
        flag("switch_scanning", out.choices.switch_scanning);
        seconds("scan_step_s", out.choices.scan_step_s, min_scan_step_s, max_scan_step_s);
        seconds("hint_wait_s", out.choices.hint_wait_s, min_hint_wait_s, max_hint_wait_s);
        const auto language = doc.find("language");
        if (language == doc.end())
            fault("has no \"language\"");
        else if (!language->is_string())
            fault("has a \"language\" that is not text");
        else if (!keepable_language_code(language->get<std::string>()))
            fault("has an unknown language \"" + stage::printable_text(language->get<std::string>()) + "\"");
        else
            out.choices.language = language->get<std::string>();
    }
    if (!faults.empty()) out.note = "the grown-ups' corner's choices " + file().string() + " " + faults + "; defaults for those";
    // Runs even after a clean read, so a note alone does not mean that a choice was lost.
    add_to_note(out.note, file_.remove_stale_temporaries());
    return out;
}

std::optional<std::string> CornerChoicesStore::save(const CornerChoices& c) const {
    // A language that load would refuse is written as empty, which it accepts.
    const nlohmann::json doc{{"tap_to_place", c.tap_to_place}, {"switch_scanning", c.switch_scanning},
                             {"scan_step_s", c.scan_step_s},   {"hint_wait_s", c.hint_wait_s},
                             {"language", keepable_language_code(c.language) ? c.language : std::string()}};
    // With an empty folder nothing is written, yet this still reports success.
    return file_.save(doc.dump(1) + "\n");
}

}  // namespace platform
