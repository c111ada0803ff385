/*
 * Turns the stored consent answer into JSON and back, and picks the folder it lives in. Loading
 * goes through read(), which checks the document key by key and falls back to a default answer
 * plus a note for the log; load() then clears leftover temporary files. Saving writes the same two
 * keys that read() looks for. The status is stored under its to_string() name, so those names are
 * the file format: renaming one makes files already on disk read as corrupt.
 */
#include "platform/ads/consent_store.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "stage/printable_text.h"

namespace ads {
namespace {

// A consent file is a few dozen bytes; anything far bigger is not ours.
constexpr std::uintmax_t max_file_bytes = 4096;

}  // namespace

// Reverses to_string() by trying the listed statuses, with an exact match. A new status must be
// added to this list too, or it could be saved but not read back.
std::optional<ConsentStatus> consent_status_from(std::string_view name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::Denied, ConsentStatus::DoNotTrack,
                            ConsentStatus::PotentialWhitelist, ConsentStatus::Consented})
        if (to_string(s) == name) return s;
    return std::nullopt;
}

ConsentStore::ConsentStore(std::filesystem::path folder) : file_(std::move(folder), file_name, max_file_bytes) {}

std::filesystem::path ConsentStore::file() const { return file_.file(); }

ConsentStore::Loaded ConsentStore::load() const {
    Loaded out = read();
    platform::add_to_note(out.note, file_.remove_stale_temporaries());
    return out;
}

ConsentStore::Loaded ConsentStore::read() const {
    Loaded out;
    if (folder().empty()) {
        out.note = "no data folder: the consent answer is kept for this run only";
        return out;
    }
    // Resets the consent as well as setting the note, so a rejected file cannot leave a
    // half-filled answer behind.
    auto corrupt = [&](const std::string& why) {
        out.consent = {};
        out.corrupt = true;
        out.note = "the consent file " + file().string() + " " + why + "; starting with no answer";
        return out;
    };
    const platform::KeptFile::ReadObject kept = file_.read_object();
    if (kept.missing) {
        out.note = "no consent answer stored yet in " + folder().string();
        return out;
    }
    // A key given twice is no answer: which of the two the player gave cannot be told.
    if (!kept.object)
        return corrupt(kept.unreadable && kept.fault == "is too big" ? "is too big to be a consent answer" : kept.fault);
    const nlohmann::json& doc = *kept.object;
    const auto status = doc.find("consent");
    if (status == doc.end() || !status->is_string()) return corrupt("has no \"consent\" text");
    const auto parsed = consent_status_from(status->get<std::string>());
    if (!parsed) return corrupt("has an unknown consent value \"" + stage::printable_text(status->get<std::string>()) + "\"");
    const auto forced = doc.find("gdpr_forced");
    // A missing "gdpr_forced" is accepted and reads as false; only a value of another type rejects
    // the file.
    if (forced != doc.end() && !forced->is_boolean()) return corrupt("has a \"gdpr_forced\" that is not true or false");
    out.consent.status = *parsed;
    out.consent.gdpr_forced = forced != doc.end() && forced->get<bool>();
    return out;
}

std::optional<std::string> ConsentStore::save(const StoredConsent& consent) const {
    const nlohmann::json doc = {{"consent", std::string(to_string(consent.status))}, {"gdpr_forced", consent.gdpr_forced}};
    return file_.save(doc.dump(2) + "\n");
}

std::filesystem::path default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "sprinkle-kitchen";
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "sprinkle-kitchen";
    return {};
}

}  // namespace ads
