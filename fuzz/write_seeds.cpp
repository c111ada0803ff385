// Writes the consent answers and sound choices the game can keep, each exactly as the game saves
// it, into DIR/consent/ and DIR/sound_choice/: the seeds of those two readers' fuzzing.
#include <iostream>

#include "platform/ads/consent_store.h"
#include "platform/files/sound_choice.h"

namespace {

// A store saves into its own folder under one name; each seed is moved out under a name of its own.
void keep(const std::filesystem::path& saved, const std::filesystem::path& seed) {
    std::filesystem::create_directories(seed.parent_path());
    std::filesystem::rename(saved, seed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::filesystem::path work = dir / "saving";
    for (const ads::ConsentStatus status : {ads::ConsentStatus::Unknown, ads::ConsentStatus::Denied,
                                            ads::ConsentStatus::DoNotTrack, ads::ConsentStatus::PotentialWhitelist,
                                            ads::ConsentStatus::Consented})
        for (const bool forced : {false, true}) {
            const ads::ConsentStore store(work);
            if (const auto error = store.save({status, forced})) {
                std::cerr << "fuzz_seeds: " << *error << "\n";
                return 1;
            }
            keep(store.file(), dir / "consent" / (std::string(ads::to_string(status)) + (forced ? "-forced" : "") + ".json"));
        }
    for (const bool on : {true, false}) {
        const platform::SoundChoiceStore store(work);
        if (const auto error = store.save(on)) {
            std::cerr << "fuzz_seeds: " << *error << "\n";
            return 1;
        }
        keep(store.file(), dir / "sound_choice" / (on ? "on.json" : "off.json"));
    }
    std::filesystem::remove_all(work);
    return 0;
}
