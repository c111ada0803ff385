#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "stage/errors.h"
#include "stage/regular_file.h"
#include "support/fixture.h"

using stage::RegularFile;
using Fault = stage::RegularFile::Fault;

// Only a regular file is read: whatever else stands under the name (a pipe with no writer, a
// device behind a link, a folder, a loop of links) is refused at once, without a wait and
// without reading, and so is a file over the limit. A test that hung here would be the fault.
TEST(RegularFile, OnlyARegularFileWithinItsLimitIsRead) {
    testing_support::TempDir dir;
    const auto d = dir.path();
    dir.write("small.json", "{\"a\": 1}");
    dir.write("ten.txt", "0123456789");
    dir.write("eleven.txt", "0123456789X");
    dir.write("empty.txt", "");
    ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(d / "folder");
    std::filesystem::create_symlink("/dev/zero", d / "zeros");
    std::filesystem::create_symlink(d / "loop-b", d / "loop-a");
    std::filesystem::create_symlink(d / "loop-a", d / "loop-b");
    std::filesystem::create_symlink(d / "small.json", d / "link-to-small");
    std::filesystem::create_symlink(d / "nowhere", d / "dangling");
    struct Case {
        const char* name;
        Fault fault;
        const char* text_or_why;  // the text read, or what the fault says
    };
    const Case cases[] = {
        {"small.json", Fault::None, "{\"a\": 1}"},
        {"ten.txt", Fault::None, "0123456789"},
        {"empty.txt", Fault::None, ""},
        {"link-to-small", Fault::None, "{\"a\": 1}"},
        {"eleven.txt", Fault::TooBig, "holds 11 bytes, more than the 10 bytes it may hold"},
        {"missing.txt", Fault::Missing, "does not exist"},
        {"dangling", Fault::Missing, "does not exist"},
        {"small.json/below", Fault::Missing, "does not exist"},
        {"folder", Fault::Folder, "is a folder, not a file"},
        {"pipe", Fault::NotAFile, "is a pipe, not a file"},
        {"zeros", Fault::NotAFile, "is a device or a socket, not a file"},
        {"loop-a", Fault::NotAFile, "is a loop of symbolic links, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegularFile f = stage::read_regular_file(d / c.name, 10);
        EXPECT_EQ(f.fault, c.fault) << f.why;
        EXPECT_EQ(f.fault == Fault::None ? f.text : f.why, c.text_or_why);
        if (f.fault != Fault::None) {
            EXPECT_TRUE(f.text.empty()) << "nothing of it is read";
        }
    }
}

TEST(RegularFile, ContentTheGameNeedsIsAnErrorNamingTheFile) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "page.png").c_str(), 0600), 0);
    try {
        stage::read_content_file(dir.path() / "page.png", 1000);
        FAIL() << "a pipe is no content";
    } catch (const stage::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir.path() / "page.png").string() + ": is a pipe, not a file");
    }
    EXPECT_EQ(stage::read_content_file(dir.write("font.ttf", "glyphs"), 1000), "glyphs");
}

TEST(RegularFile, LimitsAndNulBytesAreSaidPlainly) {
    EXPECT_EQ(stage::size_limit_text(64 << 10), "64 KiB");
    EXPECT_EQ(stage::size_limit_text(4 << 20), "4 MiB");
    EXPECT_EQ(stage::size_limit_text(1000), "1000 bytes");
    EXPECT_EQ(stage::first_nul("{}"), std::nullopt);
    EXPECT_EQ(stage::first_nul(std::string("{}\0{\"x\"", 7)), 2u);
    EXPECT_EQ(stage::first_nul(std::string("\0", 1)), 0u);
}
