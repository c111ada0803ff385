#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/files/kept_file.h"

namespace ads {

// What the SDK keeps between runs: the player's consent answer and whether GDPR was forced.
struct StoredConsent {
    ConsentStatus status = ConsentStatus::Unknown;
    bool gdpr_forced = false;
};

// The consent answer on disk: one small JSON file in the data folder, readable only by its
// user, replaced atomically (a temporary file in the same folder, then a rename), so a crash
// mid-write leaves the old answer or the new one, never half of one. The temporary file such a
// crash leaves behind is removed the next time the answer is read.
class ConsentStore {
public:
    static constexpr const char* file_name = "consent.json";

    // An empty folder keeps nothing: every run starts with no answer.
    explicit ConsentStore(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return file_.folder(); }
    std::filesystem::path file() const;

    struct Loaded {
        StoredConsent consent;
        // One line for the log: why the file gave no answer (missing, empty, corrupt) and how many
        // temporary files of interrupted saves were removed; empty when there is nothing to say.
        // Values from the file in it are escaped and cut short.
        std::string note;
        bool corrupt = false;
    };
    // Never throws: a missing, empty, unreadable or corrupt file reads as no answer. Removes
    // the temporary files that saves cut short by a crash or a kill left in the folder.
    Loaded load() const;
    // The reason when the answer could not be written; nothing on success.
    std::optional<std::string> save(const StoredConsent& consent) const;

private:
    Loaded read() const;

    platform::KeptFile file_;
};

// $XDG_DATA_HOME/sprinkle-kitchen, else ~/.local/share/sprinkle-kitchen; empty when neither
// variable gives an absolute path.
std::filesystem::path default_data_dir();

std::optional<ConsentStatus> consent_status_from(std::string_view name);

}  // namespace ads
