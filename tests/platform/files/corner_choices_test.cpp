/*
 * Tests a store that keeps five choices in corner.json, using real temporary folders: round trips,
 * damaged files, language codes, a save killed half way, and a folder in the file's place. Each
 * save and load goes through a new CornerChoicesStore, so a loaded value has to come from the disk
 * and not from an object's memory. A load is judged by its choices and by its note, the text that
 * tells what was wrong. The result of save tests false when nothing went wrong, hence ASSERT_FALSE
 * around the saves that must work.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/corner_choices.h"
#include "support/fixture.h"
#include "support/checks.h"

using platform::CornerChoices;
using platform::CornerChoicesStore;
using testing_support::TempDir;

namespace {

// Defaults as a settings file might give them: none of them the struct's own.
CornerChoices settings_defaults() { return {true, true, 2.5, 8, "fr"}; }

// Differs from settings_defaults() in every value but switch_scanning, so a load that fell back to
// the defaults cannot pass for one that read the file.
CornerChoices chosen() { return {false, true, 3.5, 12, "pt_BR"}; }

using testing_support::read_file;

}  // namespace

TEST(CornerChoices, KeptBetweenRunsInAFileOnlyItsUserReads) {
    TempDir dir;
    // Nothing has made this folder yet: the first load must cope without it, and the store has to
    // create it itself.
    const auto folder = dir.path() / "data";
    const auto fresh = CornerChoicesStore(folder).load(settings_defaults());
    EXPECT_EQ(fresh.choices, settings_defaults()) << "a fresh install has the settings file's defaults";
    EXPECT_EQ(fresh.note, "") << "and nothing to say about it";
    // The later rounds replace the file of the round before. They also hold values that must still
    // count as in range, scan steps of 1 and 4 and hint waits of 1 and 60, and an empty language,
    // which must come back empty and not as the default "fr".
    for (const CornerChoices& c : {chosen(), CornerChoices{true, false, 1, 60, ""}, CornerChoices{false, false, 4, 1, "en"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_FALSE(CornerChoicesStore(folder).save(c));
        const auto loaded = CornerChoicesStore(folder).load(settings_defaults());
        EXPECT_EQ(loaded.choices, c) << "a new run reads it back";
        EXPECT_EQ(loaded.note, "");
    }
    struct stat st{};
    ASSERT_EQ(::stat((folder / "corner.json").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left";
}

// Each fault costs only its own value: the values around it that are sound are kept.
TEST(CornerChoices, AnyFaultGivesTheDefaultOfThatValueAndSaysWhy) {
    // Four sound members without braces, so that a case can put its own tap_to_place in front, or
    // leave it out.
    const std::string good_rest = R"("switch_scanning": true, "scan_step_s": 3.5, "hint_wait_s": 12, "language": "pt_BR")";
    struct Case {
        const char* what;
        std::string text;
        // A part of the note, not the whole: where several values are at fault, only one of the
        // complaints is looked for.
        const char* says;
        CornerChoices expected;
    };
    const CornerChoices d = settings_defaults();
    // Only tap_to_place comes from the defaults. The 3.5 and 12 of good_rest differ from the 2.5
    // and 8 of d, so a value that was wrongly replaced shows.
    const CornerChoices keep_rest{d.tap_to_place, true, 3.5, 12, "pt_BR"};
    // A fault of the text as a whole, such as a repeated key, gives all the defaults; a fault of
    // one value replaces that value alone. A scan step of 4.01 becomes 2.5 while false, 12 and
    // "pt_BR" stay. The 5000 spaces before "{}" are valid JSON, so only the size can turn that
    // text down.
    const Case cases[] = {
        {"empty", "", "is empty", d},
        {"not JSON", "tap_to_place: yes", "is not a JSON object", d},
        {"an array", "[true]", "is not a JSON object", d},
        {"cut short", R"({"tap_to_place": true, "switch_sc)", "is not a JSON object", d},
        {"far too big", std::string(5000, ' ') + "{}", "is too big", d},
        {"a value given twice", R"({"tap_to_place": true, "tap_to_place": false})", "twice", d},
        {"tap_to_place missing", "{" + good_rest + "}", "has no \"tap_to_place\"", keep_rest},
        {"tap_to_place a word", R"({"tap_to_place": "yes", )" + good_rest + "}", "\"tap_to_place\" that is not true or false", keep_rest},
        {"tap_to_place a number", R"({"tap_to_place": 1, )" + good_rest + "}", "not true or false", keep_rest},
        {"scan step too short", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 0.5, "hint_wait_s": 12, "language": "pt_BR"})",
         "\"scan_step_s\" out of range", {false, true, d.scan_step_s, 12, "pt_BR"}},
        {"scan step too long", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 4.01, "hint_wait_s": 12, "language": "pt_BR"})",
         "\"scan_step_s\" out of range", {false, true, d.scan_step_s, 12, "pt_BR"}},
        {"scan step a text", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": "2", "hint_wait_s": 12, "language": "pt_BR"})",
         "\"scan_step_s\" that is not a number", {false, true, d.scan_step_s, 12, "pt_BR"}},
        {"hint wait zero", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 2, "hint_wait_s": 0, "language": "pt_BR"})",
         "\"hint_wait_s\" out of range", {false, true, 2, d.hint_wait_s, "pt_BR"}},
        {"hint wait too long", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 2, "hint_wait_s": 1e9, "language": "pt_BR"})",
         "\"hint_wait_s\" out of range", {false, true, 2, d.hint_wait_s, "pt_BR"}},
        {"a language that is a path", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 2, "hint_wait_s": 6, "language": "../../etc"})",
         "unknown language \"../../etc\"", {false, true, 2, 6, d.language}},
        {"a language that is a number", R"({"tap_to_place": false, "switch_scanning": true, "scan_step_s": 2, "hint_wait_s": 6, "language": 7})",
         "\"language\" that is not text", {false, true, 2, 6, d.language}},
        {"a hostile language", "{\"tap_to_place\": false, \"switch_scanning\": true, \"scan_step_s\": 2, \"hint_wait_s\": 6, \"language\": \"\\u001b[2J" +
                                   std::string(200, 'x') + "\"}",
         "\\x1b[2J", {false, true, 2, 6, d.language}},
        {"all wrong at once", R"({"tap_to_place": null, "switch_scanning": [], "scan_step_s": -1, "hint_wait_s": {}, "language": "EN"})",
         "unknown language \"EN\"", d},
        {"an empty object", "{}", "has no \"tap_to_place\"", d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Written past save(), which would not produce such texts.
        dir.write("corner.json", c.text);
        const auto loaded = CornerChoicesStore(dir.path()).load(d);
        EXPECT_EQ(loaded.choices, c.expected);
        // For the hostile language the escape character must appear as the visible text \x1b, so
        // that printing the note does not send the terminal a command to clear its screen.
        EXPECT_NE(loaded.note.find(c.says), std::string::npos) << loaded.note;
        EXPECT_NE(loaded.note.find("defaults for those"), std::string::npos) << loaded.note;
        EXPECT_LT(loaded.note.size(), 600u) << "a value from the file is cut short";
    }
}

TEST(CornerChoices, OnlyPlainLanguageCodesAreKept) {
    for (const char* good : {"", "en", "de", "pt_BR", "zh_CN", "sr_Latn", "ast"}) EXPECT_TRUE(platform::keepable_language_code(good)) << good;
    // "zh_CNNNN" has five letters after the underscore, where "sr_Latn" with four passes.
    for (const char* bad : {"e", "EN", "english", "de_", "_BR", "pt_BR_x", "de/..", "../de", "de.UTF-8", "de_B R", "zh_CNNNN"})
        EXPECT_FALSE(platform::keepable_language_code(bad)) << bad;
    TempDir dir;
    // A bad language does not make the save fail. The load then gives "" and not the default "fr",
    // so the empty code was stored as a value of its own.
    ASSERT_FALSE(CornerChoicesStore(dir.path()).save({false, false, 2, 5, "../x"}));
    EXPECT_EQ(CornerChoicesStore(dir.path()).load(settings_defaults()).choices.language, "")
        << "a bad code is never written: the device's language is kept instead";
}

// A run killed while it writes the choices (here by the file size limit, a few bytes into the
// new text) leaves the old file whole; the next run reads the old choices and clears the rest.
TEST(CornerChoices, AKillMidWriteLosesNothing) {
    TempDir dir;
    ASSERT_FALSE(CornerChoicesStore(dir.path()).save(chosen()));
    const std::string before = read_file(dir.path() / "corner.json");
    // The limits are set in a child process, because a lowered hard limit could not be raised
    // again for the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing beyond 20 bytes raises SIGXFSZ, which by default ends the process with a core
        // dump; the zero core limit keeps that dump from being written.
        const rlimit no_core{0, 0}, small{20, 20};
        setrlimit(RLIMIT_CORE, &no_core);
        setrlimit(RLIMIT_FSIZE, &small);
        (void)CornerChoicesStore(dir.path()).save({true, false, 1, 30, "de"});
        // Reached only if the save was not killed. _exit skips destructors and exit handlers, so
        // the child never runs the parent's cleanup or returns into gtest; the signal check below
        // then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was cut short by a kill";
    EXPECT_EQ(read_file(dir.path() / "corner.json"), before) << "the old file is whole";
    // The load itself clears the leftover: it returns the old choices and mentions the removal in
    // its note.
    const auto loaded = CornerChoicesStore(dir.path()).load(settings_defaults());
    EXPECT_EQ(loaded.choices, chosen());
    EXPECT_NE(loaded.note.find("removed 1 temporary file"), std::string::npos) << loaded.note;
    ASSERT_FALSE(CornerChoicesStore(dir.path()).save({true, false, 1, 30, "de"}));
    EXPECT_EQ(CornerChoicesStore(dir.path()).load(settings_defaults()).choices, (CornerChoices{true, false, 1, 30, "de"}))
        << "and the next write is whole";
}

TEST(CornerChoices, AFolderInTheWayOrNoFolderIsNotACrash) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "corner.json");
    const auto loaded = CornerChoicesStore(dir.path()).load(settings_defaults());
    EXPECT_EQ(loaded.choices, settings_defaults());
    EXPECT_NE(loaded.note.find("is not a file"), std::string::npos) << loaded.note;
    // Here a true result is the expected one: it stands for the error of the failed save.
    EXPECT_TRUE(CornerChoicesStore(dir.path()).save(chosen())) << "cannot replace a folder";
    EXPECT_FALSE(CornerChoicesStore({}).save(chosen())) << "no folder keeps nothing, and that is no error";
    EXPECT_EQ(CornerChoicesStore({}).load(settings_defaults()).choices, settings_defaults());
}
