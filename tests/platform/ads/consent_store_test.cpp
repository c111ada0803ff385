/*
 * Checks the consent store against a real file system. Most tests build a temporary folder, put
 * files in it or let save write them, then compare the result of load: the consent itself, a
 * corrupt flag and a note meant for the log. Storing and loading usually go through separate store
 * objects or a second call, so that an answer has to pass through consent.json. Other tests look
 * at file modes, leftover names and the environment variables behind the default folder. Each case
 * gets its own folder, so no case sees another's files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/ads/consent_store.h"
#include "support/fixture.h"

using ads::ConsentStatus;
using ads::ConsentStore;
using testing_support::TempDir;

namespace {

// Takes the whole file as it stands, line breaks included. A file that can't be opened gives an
// empty string rather than an error, so callers compare or search the text and fail that way.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    // A null value means the variable is to be unset, which is a different case from setting it to
    // "". The name is kept as a bare pointer and has to outlive the object; the tests pass
    // literals.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because the pointer from getenv
        // may stop being valid once setenv or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means that the variable did not exist before, so it is unset again instead
    // of being left behind as an empty string.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Lists one level only, with folders and links counted as names like any file. A set is used
// because directory order is unspecified and two sets compare whatever the order.
std::set<std::string> entries_of(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace

// Five statuses, each forced and not, give ten round trips. Saving and loading use two separate
// stores, so nothing held in memory by the first can answer for the file. Neither "new" nor the
// folder in it exists beforehand, so save also has to create the parents.
TEST(ConsentStore, KeepsEveryAnswerBetweenRuns) {
    const ConsentStatus statuses[] = {ConsentStatus::Unknown, ConsentStatus::Denied, ConsentStatus::DoNotTrack,
                                      ConsentStatus::PotentialWhitelist, ConsentStatus::Consented};
    for (ConsentStatus status : statuses) {
        for (bool forced : {false, true}) {
            SCOPED_TRACE(std::string(ads::to_string(status)) + (forced ? ", forced" : ""));
            TempDir dir;
            const auto folder = dir.path() / "new" / "sprinkle-kitchen";
            ASSERT_EQ(ConsentStore(folder).save({status, forced}), std::nullopt);
            const auto loaded = ConsentStore(folder).load();
            EXPECT_EQ(loaded.consent.status, status);
            EXPECT_EQ(loaded.consent.gdpr_forced, forced);
            EXPECT_FALSE(loaded.corrupt);
            EXPECT_TRUE(loaded.note.empty()) << loaded.note;
        }
    }
}

// Saves twice on purpose: the second save has to replace an existing file, and the folder must
// still hold one entry afterwards with the newer answer in it.
TEST(ConsentStore, FileIsTheUsersOnlyAndNoTemporaryFileIsLeft) {
    TempDir dir;
    const ConsentStore store(dir.path() / "data");
    ASSERT_EQ(store.save({ConsentStatus::Denied, true}), std::nullopt);
    ASSERT_EQ(store.save({ConsentStatus::Consented, true}), std::nullopt);

    struct stat file {};
    ASSERT_EQ(::stat(store.file().c_str(), &file), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions: read
    // and write for the owner, nothing for group or others.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    struct stat folder {};
    ASSERT_EQ(::stat(store.folder().c_str(), &folder), 0);
    // Only the group and other bits are tested here, so the owner's own bits may be whatever the
    // store chooses.
    EXPECT_EQ(folder.st_mode & 0077, 0u) << "the data folder is open to others";

    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(store.folder())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "consent.json");
    }
    EXPECT_EQ(entries, 1);
    EXPECT_NE(read(store.file()).find("\"consented\""), std::string::npos);
}

TEST(ConsentStore, AFileThatHoldsNoAnswerReadsAsUnknown) {
    struct Case {
        const char* why;
        std::string text;
    };
    // Several rows do contain a valid answer, but it must not be used: behind 10000 spaces, beside
    // a duplicate key, even one that repeats the same value, or next to a NUL byte. The explicit
    // lengths keep the NUL in the string: 2 for the braces, 1 for the NUL and 24 for the object
    // make 27, where a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "consented"},
        {"cut short", R"({"consent": "consen)"},
        {"not an object", R"(["consented"])"},
        {"no consent value", R"({"gdpr_forced": true})"},
        {"consent is a number", R"({"consent": 4})"},
        {"unknown consent value", R"({"consent": "maybe"})"},
        {"forced is a text", R"({"consent": "consented", "gdpr_forced": "yes"})"},
        {"far too big", std::string(10000, ' ') + R"({"consent": "consented"})"},
        {"the answer given twice", R"({"consent": "denied", "consent": "consented"})"},
        {"the same answer twice", R"({"consent": "consented", "gdpr_forced": false, "consent": "consented"})"},
        {"forced given twice", R"({"consent": "consented", "gdpr_forced": true, "gdpr_forced": false})"},
        {"an answer after a NUL byte", std::string("{}\0{\"consent\": \"consented\"}", 27)},
        {"a NUL byte after the answer", std::string(R"({"consent": "consented"})") + std::string("\0x", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        dir.write("consent.json", c.text);
        const auto loaded = ConsentStore(dir.path()).load();
        // A doubtful file gives the defaults for both fields. In the row with a valid consent and
        // a text for gdpr_forced, the good half is dropped too.
        EXPECT_EQ(loaded.consent.status, ConsentStatus::Unknown);
        EXPECT_FALSE(loaded.consent.gdpr_forced);
        EXPECT_TRUE(loaded.corrupt);
        EXPECT_NE(loaded.note.find("consent.json"), std::string::npos) << loaded.note;
    }
}

// A missing file and a broken one both load as Unknown, and the corrupt flag is what tells them
// apart. The folder is missing as well here, and load still reports the ordinary first-run note.
TEST(ConsentStore, AMissingFileIsAFreshInstallNotAFault) {
    TempDir dir;
    const auto loaded = ConsentStore(dir.path() / "never-made").load();
    EXPECT_EQ(loaded.consent.status, ConsentStatus::Unknown);
    EXPECT_FALSE(loaded.corrupt);
    EXPECT_NE(loaded.note.find("no consent answer stored yet"), std::string::npos) << loaded.note;
}

// With a folder called consent.json, load must report corrupt instead of "nothing stored yet", and
// save must return an error text, since its answer can't take that name.
TEST(ConsentStore, AFolderInTheWayOfTheFileIsReportedNotFollowed) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "consent.json");
    const ConsentStore store(dir.path());
    EXPECT_TRUE(store.load().corrupt);
    EXPECT_NE(store.save({ConsentStatus::Consented, false}), std::nullopt);
}

TEST(ConsentStore, AnUnwritableFolderIsAnErrorNotACrash) {
    TempDir dir;
    // A plain file stands where a parent folder is needed. This fails for every user, whereas a
    // folder with its write permission removed would still let root write and the test would
    // depend on who runs it.
    const auto blocker = dir.write("not-a-folder", "x");
    const auto error = ConsentStore(blocker / "data").save({ConsentStatus::Consented, false});
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find("not-a-folder"), std::string::npos) << *error;
}

// An empty path switches storage off. Save still returns no error, so callers need no special
// case, but a later load finds no answer.
TEST(ConsentStore, NoFolderKeepsNothing) {
    const ConsentStore store({});
    EXPECT_EQ(store.save({ConsentStatus::Consented, true}), std::nullopt);
    EXPECT_EQ(store.load().consent.status, ConsentStatus::Unknown);
}

TEST(ConsentStore, DataFolderFollowsTheUsersDataHome) {
    struct Case {
        const char* why;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/data/home", "/home/ann", "/data/home/sprinkle-kitchen"},
        {"HOME without XDG", nullptr, "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"a relative XDG_DATA_HOME is ignored", "relative/dir", "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"neither: no folder", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both variables are set on every row, or unset for null, so the developer's own
        // environment can't leak in. They are restored at the end of each pass, before the next
        // row sets its own.
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        const EnvVar home("HOME", c.home);
        EXPECT_EQ(ads::default_data_dir(), std::filesystem::path(c.expected));
    }
}

TEST(ConsentStore, AFolderThePlayerChoseKeepsItsMode) {
    TempDir dir;
    const auto chosen = dir.path() / "shared";
    std::filesystem::create_directories(chosen);
    ::chmod(chosen.c_str(), 0755);
    // The mode was set with chmod because the one create_directories gives depends on the umask.
    // Save may restrict folders it creates, but an existing folder stays 0755 while the answer
    // inside it is still 0600.
    ASSERT_EQ(ConsentStore(chosen).save({ConsentStatus::Denied, false}), std::nullopt);
    struct stat folder {};
    ASSERT_EQ(::stat(chosen.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0755u);
    struct stat file {};
    ASSERT_EQ(::stat((chosen / "consent.json").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST(ConsentStore, ReadingRemovesTheTemporaryFilesOfInterruptedSavesAndNothingElse) {
    TempDir dir, elsewhere;
    const ConsentStore store(dir.path());
    ASSERT_EQ(store.save({ConsentStatus::Denied, true}), std::nullopt);
    // What a save killed between mkstemp and rename leaves: half an answer under a random name.
    for (const char* left : {"consent.json.Ab12Cd", "consent.json.000000", "consent.json.zZ9yX8"})
        dir.write(left, "{\"consent\": \"den");
    // Each name misses the pattern "consent.json." plus six letters or digits by one detail: a
    // suffix of three, five or seven characters, a hyphen among the six, another separator, a
    // capital C or another stem. A looser match would delete a player's file.
    const std::set<std::string> others = {
        "consent.json.bak",    "consent.json.Ab12C",  "consent.json.Ab12Cde", "consent.json.Ab-2Cd", "consent.json-Ab12Cd",
        "consent.jsonXAb12Cd", "Consent.json.Ab12Cd", "settings.json.Ab12Cd", "notes.txt",
    };
    for (const std::string& name : others) dir.write(name, "the player's own");
    // A folder or a link of that name is not a file a save made.
    dir.write("consent.json.Dir123/inside.txt", "the player's own");
    // The link's target lies in a second temporary folder, so following the link and deleting or
    // changing what it points to would show up there.
    const auto target = elsewhere.write("kept.txt", "the player's own");
    std::filesystem::create_symlink(target, dir.path() / "consent.json.Lnk123");

    const auto loaded = store.load();
    EXPECT_EQ(loaded.consent.status, ConsentStatus::Denied);
    EXPECT_TRUE(loaded.consent.gdpr_forced);
    EXPECT_FALSE(loaded.corrupt);
    EXPECT_NE(loaded.note.find("removed 3 temporary files of interrupted saves from " + dir.path().string()), std::string::npos)
        << loaded.note;

    // Comparing the full set of names catches both kinds of mistake, a leftover that stayed and a
    // file that should not have gone.
    std::set<std::string> expected = others;
    expected.insert({"consent.json", "consent.json.Dir123", "consent.json.Lnk123"});
    EXPECT_EQ(entries_of(dir.path()), expected);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "consent.json.Dir123" / "inside.txt"));
    EXPECT_EQ(read(target), "the player's own");

    EXPECT_EQ(store.load().note, "") << "nothing left to remove, nothing to say";
}

TEST(ConsentStore, TheRemovedTemporaryFilesAreToldBesideWhatTheFileSays) {
    struct Case {
        const char* why;
        std::optional<std::string> answer;  // the consent file's text; none for no file
        const char* says;
        bool corrupt;
    };
    const Case cases[] = {
        {"no answer yet", std::nullopt, "no consent answer stored yet", false},
        {"a corrupt answer", "{\"consent\": ", "is not a JSON object", true},
        {"a good answer", R"({"consent": "consented"})", "", false},
    };
    // The leftover is present in every row, so the note has to carry the removal message together
    // with whatever the answer file gives rise to. Removing leftovers must not set or clear the
    // corrupt flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        if (c.answer) dir.write("consent.json", *c.answer);
        dir.write("consent.json.Qw3rTy", "");
        const auto loaded = ConsentStore(dir.path()).load();
        EXPECT_EQ(loaded.corrupt, c.corrupt);
        EXPECT_NE(loaded.note.find(c.says), std::string::npos) << loaded.note;
        EXPECT_NE(loaded.note.find("removed 1 temporary file of interrupted saves"), std::string::npos) << loaded.note;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "consent.json.Qw3rTy"));
    }
}

TEST(ConsentStore, AValueFromTheFileIsLoggedEscapedAndShort) {
    struct Case {
        const char* why;
        std::string value;  // as written in the JSON file
        std::string shown;
    };
    // The values are raw JSON escapes, which parsing turns into real control characters; the
    // expected text has them spelled out again with visible backslashes. Printed raw, an escape
    // sequence could drive the terminal that shows the log. The 3000 character value is cut to 60
    // and an ellipsis.
    const Case cases[] = {
        {"a terminal escape and a line break", R"(\u001b[2Jconsented\n)", R"("\x1b[2Jconsented\n")"},
        {"a C1 control", R"(\u009b31mconsented)", R"("\u009b31mconsented")"},
        {"quotes", R"(say \"yes\")", R"("say \"yes\"")"},
        {"a long value", std::string(3000, 'y'), "\"" + std::string(60, 'y') + "\u2026\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        dir.write("consent.json", "{\"consent\": \"" + c.value + "\"}");
        const auto loaded = ConsentStore(dir.path()).load();
        ASSERT_TRUE(loaded.corrupt);
        EXPECT_NE(loaded.note.find("has an unknown consent value " + c.shown + ";"), std::string::npos) << loaded.note;
        // The cast matters where char is signed: the bytes of the UTF-8 ellipsis would be negative
        // there and count as below 0x20, failing the long row for no reason.
        EXPECT_TRUE(std::none_of(loaded.note.begin(), loaded.note.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
            << loaded.note;
        // The note contains the folder's path, whose length varies by machine, so the path is
        // added to the limit of 200.
        EXPECT_LT(loaded.note.size(), 200 + dir.path().string().size()) << loaded.note;
    }
}
