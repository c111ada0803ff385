/*
 * Tests how a photo finds its place on disk: the pictures folder is read from user-dirs.dirs text,
 * then chosen among environment, file and home folder, and at last a dated PNG is written there.
 * The environment comes in as a function and the time as an argument, so the machine's own
 * variables and clock do not decide a result. keep_new_png answers with a KeptPicture, whose fault
 * is empty when the photo was kept. The later tests press on that write with taken names, unusable
 * folders, broken pictures, a kill half way and stray files beside the photos.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/pictures.h"
#include "support/fixture.h"
#include "support/checks.h"

using platform::keep_new_png;
using platform::pictures_dir_in_user_dirs;
using platform::pictures_folder;
using testing_support::TempDir;

namespace {

// An environment of these variables only.
platform::Environment environment(std::map<std::string, std::string> vars) {
    // The map is captured by copy, since the function outlives this call. A variable that is not
    // listed gives nullopt, while one set to "" gives an empty string; the folder tests need both.
    return [vars](const char* name) -> std::optional<std::string> {
        const auto v = vars.find(name);
        if (v == vars.end()) return std::nullopt;
        return v->second;
    };
}

using testing_support::read_file;

// A 3x2 picture of one colour.
platform::RgbPicture small_picture(std::uint8_t red = 200) {
    platform::RgbPicture p{3, 2, {}};
    // Six pixels of three bytes make the 18 bytes that a 3x2 picture needs.
    for (int i = 0; i < 6; ++i) p.rgb.insert(p.rgb.end(), {red, 120, 240});
    return p;
}

// 2026-12-24 at a fixed local time, whatever the machine's zone.
std::chrono::system_clock::time_point christmas_eve() {
    // mktime takes these fields as local time, which is why the file names below can expect
    // 15-04-05 in any zone. Months count from 0, so 11 is December, and the -1 leaves it to mktime
    // to find out whether summer time applies.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 24;
    t.tm_hour = 15;
    t.tm_min = 4;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace

TEST(UserDirs, ThePicturesLineIsReadAsTheDesktopWritesIt) {
    struct Case {
        const char* text;
        std::optional<std::string> folder;  // relative to the home folder /home/kim, or absolute
        const char* why;
    };
    // The last line with the key decides even when its value is unusable: "$HOME/Old" followed by
    // "Pictures" gives nothing, not Old. Of variables only $HOME is replaced, and the key has to
    // match whole, so XDG_PICTURES_DIRS does not count.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kim/Pictures", "the usual line"},
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kim/Bilder",
         "among other lines, translated"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos", "an absolute path, no newline at the end"},
        {"XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n", "/home/kim/My Pictures", "with a space"},
        {"XDG_PICTURES_DIR=\"$HOME/Say \\\"cheese\\\"\"\n", "/home/kim/Say \"cheese\"", "an escaped quote"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/kim", "the home folder itself"},
        {"  XDG_PICTURES_DIR=\"$HOME/Pics\"\n", "/home/kim/Pics", "indented"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/kim/New", "the last line counts"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt,
         "the last line is odd, so the folder is not said"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt, "a relative path"},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt, "unquoted"},
        {"XDG_PICTURES_DIR=\"$XDG_DATA_HOME/pics\"\n", std::nullopt, "another variable"},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\" rm -rf\n", std::nullopt, "something after the quotes"},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt, "no closing quote"},
        {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt, "only in a comment"},
        {"XDG_PICTURES_DIRS=\"$HOME/Pictures\"\nXDG_PICTURES_DIR\n", std::nullopt, "no line of exactly that key"},
        {"", std::nullopt, "an empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto got = pictures_dir_in_user_dirs(c.text, "/home/kim");
        // An ASSERT, so that a mismatch ends the test here: past this line got and c.folder both
        // hold a value or both hold none, and *c.folder below can be read.
        ASSERT_EQ(got.has_value(), c.folder.has_value());
        if (got) {
            EXPECT_EQ(*got, std::filesystem::path(*c.folder));
        }
    }
}

TEST(PicturesFolder, FromTheEnvironmentElseTheUserDirsFileElseThePicturesFolderOfHome) {
    // Both folders serve all the cases, so each round has to start by removing the files of the
    // round before.
    TempDir home, config;
    std::filesystem::create_directories(home.path() / ".config");
    const std::string h = home.path().string();
    const std::string fotos = "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    struct Case {
        const char* why;
        std::string home_file, config_file;  // user-dirs.dirs in ~/.config and in $XDG_CONFIG_HOME ("": none)
        std::optional<std::string> config_home, pictures_dir;  // $XDG_CONFIG_HOME, $XDG_PICTURES_DIR
        std::filesystem::path expected;
    };
    // An absolute XDG_PICTURES_DIR wins, then the user-dirs file, then Pictures in the home
    // folder. Only one user-dirs file is asked: with an absolute XDG_CONFIG_HOME that lacks the
    // file, the result is Pictures, although ~/.config names Fotos.
    const Case cases[] = {
        {"no file anywhere", "", "", std::nullopt, std::nullopt, home.path() / "Pictures"},
        {"the file in ~/.config", fotos, "", std::nullopt, std::nullopt, home.path() / "Fotos"},
        {"the file in XDG_CONFIG_HOME first", fotos, "XDG_PICTURES_DIR=\"/srv/pics\"\n", config.path().string(),
         std::nullopt, "/srv/pics"},
        {"a relative XDG_CONFIG_HOME is ignored", fotos, "XDG_PICTURES_DIR=\"/srv/pics\"\n", "relative/config",
         std::nullopt, home.path() / "Fotos"},
        {"XDG_CONFIG_HOME without the file", fotos, "", config.path().string(), std::nullopt, home.path() / "Pictures"},
        {"an odd value in the file", "XDG_PICTURES_DIR=\"Fotos\"\n", "", std::nullopt, std::nullopt,
         home.path() / "Pictures"},
        {"XDG_PICTURES_DIR set before the file", fotos, "", std::nullopt, "/tmp/kims pictures", "/tmp/kims pictures"},
        {"a relative XDG_PICTURES_DIR is ignored", fotos, "", std::nullopt, "Pictures", home.path() / "Fotos"},
        {"an empty XDG_PICTURES_DIR is ignored", "", "", std::nullopt, "", home.path() / "Pictures"},
        {"XDG_PICTURES_DIR is taken as it stands, not expanded", "", "", std::nullopt, "/$HOME/x", "/$HOME/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // remove() returns false for a file that is not there and does not throw, so the first
        // round needs no special case.
        std::filesystem::remove(home.path() / ".config" / "user-dirs.dirs");
        std::filesystem::remove(config.path() / "user-dirs.dirs");
        if (!c.home_file.empty()) home.write(".config/user-dirs.dirs", c.home_file);
        if (!c.config_file.empty()) config.write("user-dirs.dirs", c.config_file);
        std::map<std::string, std::string> vars{{"HOME", h}};
        // A case without a value leaves the variable out of the map altogether, which is not the
        // same as setting it to "".
        if (c.config_home) vars["XDG_CONFIG_HOME"] = *c.config_home;
        if (c.pictures_dir) vars["XDG_PICTURES_DIR"] = *c.pictures_dir;
        EXPECT_EQ(pictures_folder(environment(vars)), c.expected);
    }
    EXPECT_TRUE(pictures_folder(environment({})).empty()) << "no home folder: nowhere";
    // A relative HOME counts as none, and the result is an empty path.
    EXPECT_TRUE(pictures_folder(environment({{"HOME", "relative"}})).empty());
    EXPECT_EQ(pictures_folder(environment({{"XDG_PICTURES_DIR", "/srv/pics"}})), "/srv/pics") << "no home needed";
}

// A user-dirs.dirs that is no small regular file (a pipe with no writer, endless zeros behind a
// link, a folder, a file far bigger than any the desktop writes) says nothing, as a missing one
// does: the camera neither hangs nor reads until the memory runs out.
TEST(PicturesFolder, AUserDirsThatIsNoSmallFileIsPassedOver) {
    struct Case {
        const char* why;
        // Puts the odd thing at the path it is given, where user-dirs.dirs is looked for.
        std::function<void(const std::filesystem::path&)> make;
    };
    // Opening a pipe for reading waits until a writer comes, and /dev/zero has no end, so code
    // that simply opened and read the path would hang here or go on reading instead of failing a
    // check.
    const Case cases[] = {
        {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"endless zeros", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }},
        {"far too big",
         [](const auto& f) {
             // The line at the end is a good one: a reader that took in the whole file would
             // answer Fotos, so the expected Pictures shows that the file was passed over for its
             // size.
             std::ofstream(f) << std::string(100'000, '#') << "\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir home;
        std::filesystem::create_directories(home.path() / ".config");
        c.make(home.path() / ".config" / "user-dirs.dirs");
        EXPECT_EQ(pictures_folder(environment({{"HOME", home.path().string()}})), home.path() / "Pictures");
    }
}

TEST(KeepNewPng, KeepsADatedPngInTheFolderItMakes) {
    TempDir pictures;
    // Neither of the two levels exists yet, so both have to be made on the way.
    const auto folder = pictures.path() / "Pictures" / "Sprinkle Kitchen";
    const platform::KeptPicture kept = keep_new_png(folder, "Sprinkle Kitchen", christmas_eve(), small_picture());
    ASSERT_TRUE(kept.fault.empty()) << kept.fault;
    EXPECT_EQ(kept.file, folder / "Sprinkle Kitchen 2026-12-24 15-04-05.png");
    const std::string png = read_file(kept.file);
    // Keeps the substr calls below within the text, as substr throws when it starts past the end.
    ASSERT_GT(png.size(), 24u);
    // A PNG starts with 8 signature bytes, then the first chunk: 4 bytes of length, the type at
    // 12, width at 16, height at 20, bit depth at 24 and colour type at 25.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The header: 3 pixels wide, 2 high, 8 bits of RGB.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The explicit length of 8 is needed: without it the string would end at its first zero byte
    // and be empty.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x03\0\0\0\x02", 8));
    EXPECT_EQ(png[24], 8);
    // Colour type 2 is RGB without a palette or alpha.
    EXPECT_EQ(png[25], 2);
}

TEST(KeepNewPng, NeverReplacesAPictureThatIsThere) {
    TempDir pictures;
    const auto folder = pictures.path();
    const auto first = folder / "Sprinkle Kitchen 2026-12-24 15-04-05.png";
    // The text is no PNG at all: a taken name is enough to be left alone, whatever the file holds.
    pictures.write(first.filename().string(), "a picture a grown-up took");
    // All three share one second, so the names run on from (2): the file already there counts as
    // the first.
    const auto second = keep_new_png(folder, "Sprinkle Kitchen", christmas_eve(), small_picture(10));
    const auto third = keep_new_png(folder, "Sprinkle Kitchen", christmas_eve(), small_picture(20));
    ASSERT_TRUE(second.fault.empty() && third.fault.empty()) << second.fault << third.fault;
    EXPECT_EQ(read_file(first), "a picture a grown-up took");
    EXPECT_EQ(second.file, folder / "Sprinkle Kitchen 2026-12-24 15-04-05 (2).png");
    EXPECT_EQ(third.file, folder / "Sprinkle Kitchen 2026-12-24 15-04-05 (3).png");
    // The reds of 10 and 20 make the two pictures differ, so equal files would mean that one photo
    // had been written under both names.
    EXPECT_NE(read_file(second.file), read_file(third.file));
}

TEST(KeepNewPng, AFolderItCannotMakeOrWriteIsAFaultNotAThrow) {
    TempDir pictures;
    pictures.write("Pictures", "a file where the folder should be");
    struct Case {
        std::filesystem::path folder;
        const char* why;
    };
    const Case cases[] = {
        {pictures.path() / "Pictures" / "Sprinkle Kitchen", "a file stands in the way"},
        {pictures.path() / "Pictures", "the folder is a file"},
        {"", "no folder at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        platform::KeptPicture kept;
        // The assignment stands inside the macro so that the result can still be examined after
        // the call.
        EXPECT_NO_THROW(kept = keep_new_png(c.folder, "Sprinkle Kitchen", christmas_eve(), small_picture()));
        EXPECT_FALSE(kept.fault.empty());
        EXPECT_TRUE(kept.file.empty());
    }
    EXPECT_EQ(read_file(pictures.path() / "Pictures"), "a file where the folder should be");
}

TEST(KeepNewPng, APictureOfNoPixelsIsAFault) {
    TempDir pictures;
    platform::RgbPicture broken = small_picture();
    // Leaves 17 bytes where 3x2 pixels need 18, so width and height no longer agree with the data.
    broken.rgb.pop_back();
    for (const platform::RgbPicture& p : {platform::RgbPicture{}, broken}) {
        const auto kept = keep_new_png(pictures.path(), "Sprinkle Kitchen", christmas_eve(), p);
        EXPECT_FALSE(kept.fault.empty());
    }
    // The folder existed before the calls, so anything found in it now would come from a failed
    // attempt.
    EXPECT_TRUE(std::filesystem::is_empty(pictures.path())) << "nothing half made is left";
}

namespace {

// A picture of noise, whose PNG is far bigger than its pixels are many: 256x256, about 190 KiB.
platform::RgbPicture noise_picture() {
    platform::RgbPicture p{256, 256, {}};
    // A xorshift generator with a fixed start gives the same noise in every run. The start must
    // not be 0, as shifts and xors of 0 stay 0. Noise hardly compresses, which keeps the PNG above
    // the 20,000 byte limit of the kill test; a picture of one colour could fit below it and never
    // be cut short.
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 256 * 256 * 3; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        p.rgb.push_back(static_cast<std::uint8_t>(x));
    }
    return p;
}

// Every file of the folder, by name.
std::set<std::string> names_in(const std::filesystem::path& folder) {
    // A set compares the same whatever order the directory gives its entries in.
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Whether the file is a PNG whole to its end: signature, then chunk after chunk to IEND.
bool whole_png(const std::filesystem::path& file) {
    const std::string png = read_file(file);
    // A file shorter than the signature compares unequal too, so it ends here.
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return false;
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        // The cast through unsigned char keeps a byte of 0x80 or more from turning negative and
        // filling the higher bits of the length.
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + i])); };
        // Each chunk has 4 bytes of length, 4 of type and 4 of checksum around its data, 12 in
        // all. The first chunk with its 13 bytes of data thus ends at 8 + 12 + 13 = 33. The length
        // is stored highest byte first; the checksum is not verified.
        const std::size_t end = at + 12 + (byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
        // The chunk claims more bytes than the file has: it was cut inside this chunk.
        if (end > png.size()) return false;
        // IEND has to finish exactly at the end of the file, so bytes after it fail as well.
        if (png.compare(at + 4, 4, "IEND") == 0) return end == png.size();
        at = end;
    }
    // The file ran out between chunks, or within the first 8 bytes of one, before any IEND.
    return false;
}

}  // namespace

// A game killed while it writes a photo (here by the file size limit, at 20,000 bytes) leaves no
// torn picture named like a photo; the next photo clears what the kill left and is whole.
TEST(KeepNewPng, AKillMidWriteLeavesNoTornPhoto) {
    TempDir pictures;
    const auto folder = pictures.path() / "Sprinkle Kitchen";
    const platform::RgbPicture picture = noise_picture();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The noise PNG is several times this size, so the limit strikes when part of the picture
        // is already on disk.
        const rlimit no_core{0, 0}, small{20'000, 20'000};
        setrlimit(RLIMIT_CORE, &no_core);
        setrlimit(RLIMIT_FSIZE, &small);
        keep_new_png(folder, "Sprinkle Kitchen", christmas_eve(), picture);
        // Without a kill the child ends normally here, and the signal check in the parent fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was cut short by a kill";
    // A leftover may be in the folder, but not under a name that ends in .png.
    for (const std::string& name : names_in(folder)) EXPECT_FALSE(name.ends_with(".png")) << name << " is torn";

    const auto kept = keep_new_png(folder, "Sprinkle Kitchen", christmas_eve(), picture);
    ASSERT_TRUE(kept.fault.empty()) << kept.fault;
    // The second try uses the same time as the killed one and still gets the plain name without
    // (2), so the kill had not taken that name.
    EXPECT_EQ(names_in(folder), std::set<std::string>{"Sprinkle Kitchen 2026-12-24 15-04-05.png"})
        << "the kill's temporary file is gone";
    EXPECT_TRUE(whole_png(kept.file));
}

// Only what a photo cut short left is cleared: other files of the pictures folder stay.
TEST(KeepNewPng, ClearsOnlyTheTemporaryFilesOfItsOwnPhotos) {
    TempDir pictures;
    // Each name but the last misses the temporary pattern narrowly: no ending, three characters
    // instead of six, something after the six, no leading dot, or a hyphen among them.
    const std::set<std::string> others{".sprinkle-photo",        ".sprinkle-photo.abc",  ".sprinkle-photo.abcdef.png",
                                       "sprinkle-photo.abcdef",  ".sprinkle-photo.ab-def", "holiday.png"};
    for (const std::string& name : others) pictures.write(name, "the family's own");
    // A full match: the dot, the prefix and six letters or digits.
    pictures.write(".sprinkle-photo.Xy3z9Q", "what a kill left");
    // The name matches as well, with six letters, but it is a folder and has to stay.
    std::filesystem::create_directory(pictures.path() / ".sprinkle-photo.Folder");
    const auto kept = keep_new_png(pictures.path(), "Sprinkle Kitchen", christmas_eve(), small_picture());
    ASSERT_TRUE(kept.fault.empty()) << kept.fault;
    // The leftover Xy3z9Q is the one entry made above that is missing from this set.
    std::set<std::string> expected = others;
    expected.insert({".sprinkle-photo.Folder", "Sprinkle Kitchen 2026-12-24 15-04-05.png"});
    EXPECT_EQ(names_in(pictures.path()), expected);
}
