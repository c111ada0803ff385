/*
 * Lays out a compiled message catalogue in memory and turns it into a Catalogue through the real
 * parser. The entries are sorted, their lengths and offsets gathered in two tables beside one
 * block of texts, and all of it joined behind a header.
 */
#include "support/mo_file.h"

#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

void put_word(std::string& out, std::uint32_t v, bool big_endian) {
    for (int k = 0; k < 4; ++k) {
        // For 0x01020304 the little-endian shifts 0, 8, 16, 24 write 04 03 02 01, and the
        // big-endian ones write 01 02 03 04.
        const int shift = big_endian ? 8 * (3 - k) : 8 * k;
        out += static_cast<char>((v >> shift) & 0xffu);
    }
}

}  // namespace

std::string mo_file(std::vector<MoEntry> entries, bool big_endian) {
    // The format wants the originals in order, so readers can search by halves; the header's empty
    // key comes first.
    std::sort(entries.begin(), entries.end(), [](const MoEntry& a, const MoEntry& b) { return a.english < b.english; });
    const auto n = static_cast<std::uint32_t>(entries.size());
    // Seven header words take 28 bytes and each table 8 per entry: two entries put the tables at
    // 28 and 44 and the texts at 60.
    const std::uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    std::string head, tables_o, tables_t, text;
    for (const MoEntry& e : entries) {
        put_word(tables_o, static_cast<std::uint32_t>(e.english.size()), big_endian);
        // Offsets count from the start of the file, and must be taken before the text is appended.
        put_word(tables_o, strings + static_cast<std::uint32_t>(text.size()), big_endian);
        text += e.english;
        text += '\0';
    }
    for (const MoEntry& e : entries) {
        put_word(tables_t, static_cast<std::uint32_t>(e.translation.size()), big_endian);
        put_word(tables_t, strings + static_cast<std::uint32_t>(text.size()), big_endian);
        text += e.translation;
        text += '\0';
    }
    put_word(head, 0x950412de, big_endian);
    put_word(head, 0, big_endian);  // revision
    put_word(head, n, big_endian);
    put_word(head, originals, big_endian);
    put_word(head, translations, big_endian);
    put_word(head, 0, big_endian);  // no hash table
    put_word(head, strings, big_endian);
    return head + tables_o + tables_t + text;
}

MoEntry mo_header(const std::string& plural_forms) {
    return {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + plural_forms + "\n"};
}

stage::Catalogue catalogue_of(std::vector<MoEntry> entries, const std::string& language) {
    stage::Catalogue::Read read = stage::Catalogue::parse(mo_file(std::move(entries)), language);
    EXPECT_TRUE(read.read()) << read.fault;
    return std::move(read.catalogue);
}

}  // namespace testing_support
