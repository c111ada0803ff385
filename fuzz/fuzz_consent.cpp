// The consent answer kept in the data folder, read as the advertising network reads it at start.
#include "fuzz/json_mutator.h"
#include "fuzz/support.h"
#include "platform/ads/consent_store.h"

SPRINKLE_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ads::ConsentStore store(fuzzing::scratch() / "consent");
    fuzzing::write_file(store.file(), fuzzing::as_text(data, size));
    store.load();  // never throws: a strange file reads as no answer
    return 0;
}
