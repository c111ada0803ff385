// The product settings file, read as the game reads --settings FILE.
#include "fuzz/json_mutator.h"
#include "fuzz/support.h"

SPRINKLE_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzzing::scratch() / "settings.json";
    fuzzing::write_file(file, fuzzing::as_text(data, size));
    try {
        game::load_settings(file, ads::studio_game_ids());
    } catch (const game::SettingsError&) {
        // The reader named the key that is wrong: the game stops with that message.
    }
    return 0;
}
