/*
 * Checks that the choice of sound on or off outlives the object that saved it: each
 * SoundChoiceStore here is newly made on a folder, so only the file can carry the choice from one
 * to the next. A faulty sound.json loads as sound on, with a note that gives the reason. Saving
 * hands back an error text when it fails and nothing when it succeeds, which is why success is
 * tested with ASSERT_FALSE and EXPECT_FALSE.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/sound_choice.h"
#include "support/fixture.h"

using platform::SoundChoiceStore;
using testing_support::TempDir;

TEST(SoundChoice, KeptBetweenRunsInAFileOnlyItsUserReads) {
    TempDir dir;
    const auto folder = dir.path() / "data";
    EXPECT_TRUE(SoundChoiceStore(folder).load().on) << "a fresh install has sound";
    EXPECT_EQ(SoundChoiceStore(folder).load().note, "") << "and nothing to say about it";
    // Off comes first because a store that saved nothing would still load as on. The later rounds
    // must replace a file that already exists.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_FALSE(SoundChoiceStore(folder).save(on));
        EXPECT_EQ(SoundChoiceStore(folder).load().on, on) << "a new run reads it back";
    }
    struct stat st{};
    ASSERT_EQ(::stat((folder / "sound.json").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder the game made";
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left";
}

TEST(SoundChoice, AnyFaultOfTheFileReadsAsSoundOnAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The oversized case is valid JSON after 5000 spaces, so without a size limit it would load as
    // off. In the last case the NUL follows the 16 bytes of {"sound": "off"} and so stands at
    // offset 16; its string is given the length 2 because a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"not JSON", "sound: off", "is not a JSON object"},
        {"an array", R"(["off"])", "is not a JSON object"},
        {"no sound key", R"({"music": "off"})", "has no \"sound\" text"},
        {"a bool", R"({"sound": false})", "has no \"sound\" text"},
        {"an unknown word", R"({"sound": "quiet"})", "unknown sound value \"quiet\""},
        {"a hostile value", "{\"sound\": \"\\u001b[2J" + std::string(200, 'x') + "\"}", "\\x1b[2J"},
        {"far too big", std::string(5000, ' ') + R"({"sound": "off"})", "is too big"},
        {"the choice given twice", R"({"sound": "off", "sound": "on"})", "gives \"sound\" twice"},
        {"text after a NUL byte", std::string(R"({"sound": "off"})") + std::string("\0{", 2), "holds a NUL byte at byte 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("sound.json", c.text);
        const auto loaded = SoundChoiceStore(dir.path()).load();
        EXPECT_TRUE(loaded.on);
        EXPECT_NE(loaded.note.find(c.says), std::string::npos) << loaded.note;
        EXPECT_NE(loaded.note.find("sound on"), std::string::npos) << loaded.note;
        EXPECT_LT(loaded.note.size(), 200u) << "a value from the file is cut short";
    }
}

TEST(SoundChoice, AFolderInTheWayOrNoFolderIsNotACrash) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sound.json");
    const auto loaded = SoundChoiceStore(dir.path()).load();
    EXPECT_TRUE(loaded.on);
    EXPECT_NE(loaded.note.find("is not a file"), std::string::npos) << loaded.note;
    EXPECT_TRUE(SoundChoiceStore(dir.path()).save(false)) << "cannot replace a folder";

    // A plain file stands where the folder should be, so nothing can be created below it and the
    // save must report an error.
    dir.write("file", "x");
    const auto error = SoundChoiceStore(dir.path() / "file").save(false);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("file"), std::string::npos) << *error;

    EXPECT_FALSE(SoundChoiceStore({}).save(false)) << "no folder keeps nothing, and that is no error";
    EXPECT_TRUE(SoundChoiceStore({}).load().on);
}

TEST(SoundChoice, ReadingRemovesTheTemporaryFileOfAnInterruptedSave) {
    TempDir dir;
    dir.write("sound.json", R"({"sound": "off"})");
    dir.write("sound.json.Ab12Cd", R"({"sound": "o)");
    // Same ending, other name in front: the clean-up has to match the name sound.json too, not the
    // ending alone.
    dir.write("consent.json.Ab12Cd", "not ours to remove");
    const auto loaded = SoundChoiceStore(dir.path()).load();
    EXPECT_FALSE(loaded.on);
    EXPECT_NE(loaded.note.find("removed 1 temporary file"), std::string::npos) << loaded.note;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sound.json.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "consent.json.Ab12Cd"));
}
