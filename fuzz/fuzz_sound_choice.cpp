// The player's sound choice kept in the data folder, read as the game reads it at start.
#include "fuzz/json_mutator.h"
#include "fuzz/support.h"
#include "platform/files/sound_choice.h"

SPRINKLE_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::SoundChoiceStore store(fuzzing::scratch() / "sound");
    fuzzing::write_file(store.file(), fuzzing::as_text(data, size));
    store.load();  // never throws: a strange file means sound on
    return 0;
}
