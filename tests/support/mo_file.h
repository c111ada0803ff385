#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stage/catalogue.h"

namespace testing_support {

// A compiled catalogue's bytes as msgfmt lays them out (the header's fields, the tables of
// English and translations, each text ending in a NUL), for tests and fuzz seeds. A key with a
// context is "context\x04text"; a text with plural forms is "one\0many" with its forms
// "form0\0form1...".
struct MoEntry {
    std::string english;
    std::string translation;
};
std::string mo_file(std::vector<MoEntry> entries, bool big_endian = false);
// The header entry of a catalogue in UTF-8 with the plural rule given.
MoEntry mo_header(const std::string& plural_forms = "nplurals=2; plural=(n != 1);");

// A catalogue made from the entries, which the reader must take; its fault fails the test.
stage::Catalogue catalogue_of(std::vector<MoEntry> entries, const std::string& language = "xx");

}  // namespace testing_support
