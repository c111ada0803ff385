// A language's compiled texts (a .mo file), read as the game reads the chosen language's at start,
// then asked for every kind of text the game shows: plain, in a context, with places, in plural.
#include <string>

#include "fuzz/support.h"
#include "stage/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzzing::scratch() / "texts.mo";
    fuzzing::write_file(file, fuzzing::as_text(data, size));
    const stage::Catalogue::Read read = stage::Catalogue::read(file, "xx");  // never throws
    const stage::Catalogue& texts = read.catalogue;
    if (!read.read() && !texts.english()) __builtin_trap();  // a refused catalogue speaks English
    std::string said = stage::format_text(texts.tr("Grown-ups: tap %1$s, %2$s, %3$s"),
                                          {texts.tr_ctx("digit said in words", "four"), texts.tr_ctx("digit said in words", "nine"),
                                           texts.tr_ctx("digit said in words", "seven")});
    said += texts.tr("Yum! Tap to eat!");
    said += stage::format_text(texts.tr("The page could not be opened: %1$s"), {"https://example.org"});
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 1000000ul, ~0ul}) {
        said += stage::format_text(texts.tr_n("%d bite", "%d bites", n), {std::to_string(n)});
        said += texts.tr_n_ctx("count", "one", "many", n);
    }
    return said.empty() ? 1 : 0;
}
