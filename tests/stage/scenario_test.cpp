/*
 * Plays short text scripts against a game built from the fixture scenes and checks what the
 * scenario runner gives back: whether the script passed, the line it stopped on, that line's text
 * and what was seen instead. The .scenario files on disk run as one parameterised suite, while the
 * other tests feed inline scripts through run(), mostly from tables of cases. run() makes a new
 * runner on the game it is handed, so the scene one script leaves the game in is where the next
 * script on that game starts. Tests that count frames compare the stage's frame count before and
 * after a script.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "platform/headless/scenario.h"
#include "support/fixture.h"

using testing_support::FixtureGame;
using testing_support::fixture_dir;

namespace {

// Called while gtest registers the suite, before a test body runs, so a missing folder makes
// directory_iterator throw outside of a test.
std::vector<std::string> fixture_scripts() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SPRINKLE_TEST_FIXTURES) / ".." / "scenarios"))
        if (e.path().extension() == ".scenario") out.push_back(e.path().string());
    // directory_iterator gives files in no fixed order; sorting keeps the order of the tests the
    // same from one machine to the next.
    std::sort(out.begin(), out.end());
    return out;
}

// Takes the seams by value: a caller can pass the same seams to several runs, and the copies still
// act on the variables its lambdas hold by reference. Left out, the seams are empty, which stands
// for a build with no dialogs, adverts, game state or pictures.
platform::ScenarioResult run(FixtureGame& f, const std::string& script, platform::ScenarioSeams seams = {}) {
    platform::ScenarioRunner runner(f.game, std::move(seams));
    return runner.run_text(script);
}

}  // namespace

// The parameter is the path of one script file, so a script added to the folder becomes a test
// without a change here.
class FixtureScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureScenario, EveryLineHolds) {
    FixtureGame f(fixture_dir() / "scenes");
    std::ifstream in(GetParam());
    platform::ScenarioRunner runner(f.game);
    const auto r = runner.run(in);
    // The message starts with path:line, so a failure points straight at the script's own line
    // rather than at this loop-free test.
    EXPECT_TRUE(r.passed) << GetParam() << ":" << r.line << ": " << r.text << "\n  seen instead: " << r.seen;
}

INSTANTIATE_TEST_SUITE_P(Scripts, FixtureScenario, ::testing::ValuesIn(fixture_scripts()),
                         [](const auto& script) {
                             // gtest takes only letters, digits and underscores in a parameter's
                             // name, and the names must differ: a-b.scenario and a_b.scenario
                             // would both become a_b and be refused at registration.
                             std::string name = std::filesystem::path(script.param).stem().string();
                             // The cast matters because isalnum is undefined for a negative char,
                             // which a non-ASCII byte in a file name can be.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ScenarioRunner, ReportsTheFirstFailingLineWithWhatWasSeen) {
    struct Case {
        const char* script;
        // Counted from 1, with blank lines and comments included, as an editor shows it.
        int line;
        const char* seen;
    };
    const Case cases[] = {
        {"expect scene 0\n\n# comment\nexpect scene 4\nexpect scene 9\n", 4, "scene 0"},
        {"expect position Bowl 1 1\n", 1, "position (0, 0)"},
        {"press Nobody\n", 1, "no object \"Nobody\""},
        {"tap-bound dance\n", 1, "no active button is bound to \"dance\""},
        {"expect log never said\n", 1, "no log line containing it"},
        {"wait 0.1\nexpect urls 1\n", 2, "0 addresses"},
        {"consent grant\n", 1, "this build has no consent dialog"},
        {"jump Bowl\n", 1, "unknown command \"jump\""},
        {"expect wobble Bowl\n", 1, "unknown expectation \"wobble\""},
        {"expect\n", 1, "the command needs more arguments"},
        {"consent maybe\n", 1, "consent takes grant or deny"},
        {"gate open\n", 1, "gate takes solve, wrong or close"},
        {"expect sound loud\n", 1, "expect sound takes on or off"},
        {"expect sound\n", 1, "the command needs more arguments"},
        {"expect active\n", 1, "the command needs a name"},
        {"drag-to Plate 4\n", 1, "nothing is held"},
        {"expect quit\n", 1, "no request to quit"},
        {"wait soon\n", 1, "\"soon\" is not a number"},
        {"scene 2\nexpect children Strip 2\n", 2, "3 children"},
        {"scene 2\nexpect children Sold 0\n", 2, "\"Sold\" is not active"},
        {"scene 2\nexpect children Shelf 0\n", 2, "no object \"Shelf\" in scene 2"},
        {"scene 2\nexpect missing Sold\n", 2, "\"Sold\" exists and is inactive"},
        {"scene 2\nexpect missing Near\n", 2, "\"Near\" exists and is active"},
        {"scene 2\nexpect local Far 1 1\n", 2, "local (1, 0)"},
        {"scene 2\nexpect local Far 1.02 0\n", 2, "local (1, 0)"},
        {"scene 2\nexpect local Far 1.02 0 0.05\nexpect local Far 1 0 -1\n", 3, "a tolerance is 0 or more"},
        {"scene 2\npress-at 0 1.8\ndrag-by -2 0 4\nrelease\npress Near\n", 5,
         "\"Near\" is scrolled out of its list's view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new game for each row, since scripts change scene, scroll lists and hold objects, and
        // the next row counts on the starting state.
        FixtureGame f(fixture_dir() / "scenes");
        const auto r = run(f, c.script);
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.line, c.line);
        // A part of the message is enough here; the number test further down compares whole
        // messages.
        EXPECT_NE(r.seen.find(c.seen), std::string::npos) << r.seen;
    }
}

// A script is any file at all: the failing line and what was seen come back escaped (no control
// character reaches the terminal) and cut short (a runaway line is not printed whole, twice).
TEST(ScenarioRunner, AFailingLineComesBackEscapedAndCutShort) {
    // Far longer than the 1000 characters allowed below, so text passed through uncut cannot meet
    // the limit.
    const std::string runaway(2'000'000, 'x');
    struct Case {
        const char* why;
        std::string line;
        const char* shown;  // in the line given back or in what was seen, escaped
    };
    // The same kinds of bytes go in as a command, a name, a number and a count, because each of
    // these is quoted back by a different message. The shown texts have a doubled backslash: they
    // look for the four visible characters \x1b, not for the byte itself.
    const Case cases[] = {
        {"an unknown command", "\x1b[2Jjump", "\\x1b[2Jjump"},
        {"an object's name", "press Bo\x1b]0;owned\x07wl", "Bo\\x1b]0;owned\\x07wl"},
        {"a number", "wait 1\x9b", "1\\x9b"},
        {"a count", "back 5\x1b", "5\\x1b"},
        {"a runaway command", runaway, "xxx"},
        {"a runaway name", "press " + runaway, "xxx"},
        {"a runaway number", "wait 1" + runaway, "xxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FixtureGame f(fixture_dir() / "scenes");
        const auto r = run(f, "expect scene 0\n" + c.line + "\n");
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.line, 2);
        // Both strings end up in a failure message, so both must be short and free of control
        // characters.
        for (const std::string* said : {&r.text, &r.seen}) {
            EXPECT_LT(said->size(), 1000u);
            // Without the cast a byte from 0x80 up would count as negative where char is signed.
            // The loop rules out bytes below 0x20 and 0x7f; that 0x9b is escaped too is held by
            // the shown text of its row.
            for (const char ch : *said) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << *said;
        }
        EXPECT_NE((r.text + r.seen).find(c.shown), std::string::npos) << r.text << " / " << r.seen;
    }
}

TEST(ScenarioRunner, PressFailsWhenAnotherColliderIsOnTop) {
    FixtureGame f(fixture_dir() / "scenes");
    // A lower z is nearer the viewer, so -1 at Bowl's place puts Plate's collider in front of it.
    // The press must then fail and name Plate, not quietly press the wrong object.
    f.game.find("Plate").set_position({0, 0, -1});
    const auto r = run(f, "press Bowl\n");
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.seen.find("\"Plate\" is on top of \"Bowl\""), std::string::npos) << r.seen;
}

TEST(ScenarioRunner, CommandsAdvanceTimeAsDocumented) {
    struct Case {
        const char* script;
        std::uint64_t frames;
    };
    // The stage runs 60 frames a second, so 0.5 s is 30 frames, and 0.0084 s is 0.504 of a frame,
    // rounded to 1. A press and a release take a frame each, which makes a tap 2; press-at
    // followed by a move over 7 frames gives 1 + 7 = 8. Expectations take no time at all.
    const Case cases[] = {
        {"press Bowl\n", 1},       {"press Bowl\nrelease\n", 2}, {"tap Plate\n", 2},
        {"wait 0.5\n", 30},        {"press-at 0 0\nmove-to 1 1 7\n", 8},
        {"back 3\n", 3},           {"expect scene 0\nexpect active Bowl\n", 0},
        {"scene 1\n", 1},
        {"wait 0.0084\n", 1},     {"wait 5e-1\n", 30},          {"drag-by +1 -1 2\n", 2},
        {"tap-bound ping\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FixtureGame f(fixture_dir() / "scenes");
        const auto before = f.game.stage().frame_count();
        // ASSERT, because the frame count of a script that stopped early would say nothing.
        ASSERT_TRUE(run(f, c.script).passed);
        EXPECT_EQ(f.game.stage().frame_count() - before, c.frames);
    }
}

// The dialog and the advert are plain flags here, raised by a frame callback and lowered through
// the seams, so the test sees which seam each command calls.
TEST(ScenarioRunner, SeamsAnswerTheConsentAndAdvertCommands) {
    FixtureGame f(fixture_dir() / "scenes");
    bool dialog = false, ad = false;
    std::string answer;
    // Nothing is showing when the script starts. The consent command comes before the dialog does,
    // so it passes only if the runner lets frames go by until consent_showing answers true.
    int frames_until_dialog = 12;
    f.game.on_frame([&](double) {
        // The counter goes on below zero, so this fires once and a closed advert does not come
        // back.
        if (--frames_until_dialog == 0) dialog = ad = true;
    });
    platform::ScenarioSeams seams;
    seams.consent_showing = [&] { return dialog; };
    seams.answer_consent = [&](bool grant) { answer = grant ? "grant" : "deny", dialog = false; };
    seams.ad_showing = [&] { return ad; };
    seams.close_ad = [&] { ad = false; };
    // An empty optional means the game has no such field, which the runner reports in other words
    // than a wrong value.
    seams.state = [](const std::string& field) -> std::optional<std::string> {
        if (field == "eat") return "3";
        return std::nullopt;
    };
    // The first expectation holds because no frame has run yet; the advert then comes up together
    // with the dialog, and is there to be closed once consent is answered.
    const auto r = run(f, "expect no-ad\nconsent deny\nexpect ad\nclose-ad\nexpect no-ad\nexpect state eat 3\n", seams);
    EXPECT_TRUE(r.passed) << r.line << ": " << r.seen;
    EXPECT_EQ(answer, "deny");
    const auto missing = run(f, "expect state fruit 2\n", seams);
    EXPECT_NE(missing.seen.find("no state field \"fruit\""), std::string::npos);
}

// A script that starts in a later scene sets the choices made before it; a field the game has
// not, or a value it does not take, fails the line, and so does a build without game state.
TEST(ScenarioRunner, SetStateGoesThroughItsSeam) {
    FixtureGame f(fixture_dir() / "scenes");
    std::map<std::string, std::string> state;
    platform::ScenarioSeams seams;
    // Returning false is how the game refuses a field or a value. The runner has one message for
    // both, naming the field and the value.
    seams.set_state = [&](const std::string& field, const std::string& value) {
        if (field != "cone" && field != "flavour") return false;
        state[field] = value;
        return true;
    };
    seams.state = [&](const std::string& field) -> std::optional<std::string> {
        const auto it = state.find(field);
        return it == state.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The second value has a space in it, so writing it and reading it back must treat the words
    // after the field alike.
    const auto r = run(f, "set state cone cone-4\nset state flavour flavour 2\nexpect state cone cone-4\n"
                          "expect state flavour flavour 2\n", seams);
    EXPECT_TRUE(r.passed) << r.line << ": " << r.seen;
    struct Case {
        const char* line;
        const char* seen;
    };
    // The first row is turned down by the seam; the second lacks the word state and gets the usage
    // message instead.
    const Case cases[] = {
        {"set state fruit 3", "no state field \"fruit\" takes \"3\""},
        {"set cone cone-1", "set takes state FIELD VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto bad = run(f, std::string(c.line) + "\n", seams);
        EXPECT_FALSE(bad.passed);
        EXPECT_NE(bad.seen.find(c.seen), std::string::npos) << bad.seen;
    }
    // With no seams the line fails with a message of its own, so a build without state is not
    // mistaken for a misspelt field.
    const auto without = run(f, "set state cone cone-1\n");
    EXPECT_NE(without.seen.find("this build has no game state"), std::string::npos) << without.seen;
}

// A picture is taken when the run makes pictures, and the script plays the same when it does not.
TEST(ScenarioRunner, PictureNamesTheFileItWouldWrite) {
    FixtureGame f(fixture_dir() / "scenes");
    std::vector<std::string> taken;
    platform::ScenarioSeams seams;
    // The seam gets the bare name from the script, with no folder or extension added.
    seams.picture = [&](const std::string& name) { taken.push_back(name); };
    EXPECT_TRUE(run(f, "wait 0.1\npicture kitchen-at_rest\n", seams).passed);
    EXPECT_EQ(taken, std::vector<std::string>{"kitchen-at_rest"});
    EXPECT_TRUE(run(f, "picture kitchen\n", {}).passed) << "no pictures in this run: nothing to do";
    // A name that climbs out of the folder, holds a slash, is absent or is two words fails its
    // line. The count after the loop shows that none of them reached the seam.
    for (const char* bad : {"picture ../outside", "picture a/b", "picture", "picture two words"}) {
        SCOPED_TRACE(bad);
        const auto r = run(f, std::string(bad) + "\n", seams);
        EXPECT_FALSE(r.passed);
    }
    EXPECT_EQ(taken.size(), 1u);
}

TEST(ScenarioRunner, RejectsABadNumberOnItsLineAndRunsNoFrame) {
    struct Case {
        const char* line;
        const char* seen;
    };
    // The checks come in an order the messages show: is it a number, is it finite, then is it in
    // range. The longest wait, 600 s at 60 frames a second, equals the frame count limit of 36000.
    // A wait of 0.008 s is 0.48 of a frame, which rounds to none, and so is refused rather than
    // passed over. 1e400 is beyond a double and 1e39 beyond a float.
    const Case cases[] = {
        {"wait -5", "a wait is more than 0 and at most 600 seconds, not -5"},
        {"wait 0", "a wait is more than 0 and at most 600 seconds, not 0"},
        {"wait 601", "a wait is more than 0 and at most 600 seconds, not 601"},
        {"wait 1e30", "a wait is more than 0 and at most 600 seconds, not 1e30"},
        {"wait nan", "\"nan\" is not a finite number"},
        {"wait inf", "\"inf\" is not a finite number"},
        {"wait -inf", "\"-inf\" is not a finite number"},
        {"wait 1e400", "\"1e400\" is out of range"},
        {"wait 0.008", "a wait of 0.008 s is under half a frame and would run no frame"},
        {"wait 0x10", "\"0x10\" is not a number"},
        {"wait 2s", "\"2s\" is not a number"},
        {"scene inf", "\"inf\" is not a finite number"},
        {"scene -1", "a scene index is a whole number from 0 to 99, not -1"},
        {"scene 100", "a scene index is a whole number from 0 to 99, not 100"},
        {"scene 1.5", "a scene index is a whole number from 0 to 99, not 1.5"},
        {"expect scene 1e10", "a scene index is a whole number from 0 to 99, not 1e10"},
        {"back 1e10", "a frame count is a whole number from 1 to 36000, not 1e10"},
        {"back 0", "a frame count is a whole number from 1 to 36000, not 0"},
        {"back 2.5", "a frame count is a whole number from 1 to 36000, not 2.5"},
        {"move-to 1 1 36001", "a frame count is a whole number from 1 to 36000, not 36001"},
        {"press-at 1001 0", "a coordinate is from -1000 to 1000, not 1001"},
        {"press-at 0 nan", "\"nan\" is not a finite number"},
        {"drag-by 0 -2000 3", "a coordinate is from -1000 to 1000, not -2000"},
        {"expect position Bowl 0 1e39", "\"1e39\" is out of range"},
        {"expect position Bowl 0 0 -0.1", "a tolerance is 0 or more, not -0.1"},
        {"expect x Bowl 0 inf", "\"inf\" is not a finite number"},
        {"expect local Bowl 0 5000", "a coordinate is from -1000 to 1000, not 5000"},
        {"expect scale Bowl 1 nan", "\"nan\" is not a finite number"},
        {"expect alpha Bowl 2.5", "an alpha is from -2 to 2, not 2.5"},
        {"expect alpha Bowl -3", "an alpha is from -2 to 2, not -3"},
        {"expect order Bowl inf", "\"inf\" is not a finite number"},
        {"expect order Bowl 10001", "a draw order is a whole number from -10000 to 10000, not 10001"},
        {"expect order Bowl 2.5", "a draw order is a whole number from -10000 to 10000, not 2.5"},
        {"expect count -1 Bowl", "a count is a whole number from 0 to 1000000, not -1"},
        {"expect urls 1e30", "a count is a whole number from 0 to 1000000, not 1e30"},
        {"expect children Bowl 0.5", "a count is a whole number from 0 to 1000000, not 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FixtureGame f(fixture_dir() / "scenes");
        const auto before = f.game.stage().frame_count();
        const auto r = run(f, std::string("expect scene 0\n") + c.line + "\nexpect scene 0\n");
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.line, 2);
        EXPECT_EQ(r.seen, c.seen);
        // The number is checked before the command acts: a bad coordinate or frame count must not
        // leave a press or a move half done.
        EXPECT_EQ(f.game.stage().frame_count(), before);
    }
}

// The shelf: Sold (inactive), Near and Far in a scroll view, every one bound to "ping".
TEST(ScenarioRunner, TapBoundTapsTheFirstBoundButtonAPressWouldHitWhereItIsShown) {
    struct Case {
        // Applied once scene 2 is loaded, to spoil one condition a press depends on.
        std::function<void(stage::Stage&)> change;
        const char* tapped;
        const char* why;
    };
    // With the scene as it is, Near is tapped. Each later row breaks one thing about Near, or
    // covers it with Far, and the tap must move on to Far rather than fail.
    const Case cases[] = {
        {[](stage::Stage&) {}, "Near", "the first active one; Sold is passed over"},
        {[](stage::Stage& st) { st.find("Near").set_active(false); }, "Far", "Near inactive"},
        {[](stage::Stage& st) { st.find("Near").collider().enabled = false; }, "Far", "Near's collider off"},
        {[](stage::Stage& st) { st.find("Near").button().enabled = false; }, "Far", "Near's button off"},
        {[](stage::Stage& st) { st.find("Near").button().handler = "later"; }, "Far", "Near bound elsewhere"},
        {[](stage::Stage& st) { st.find("Panel").scroll().offset = 2; }, "Far", "Near scrolled out of view"},
        {[](stage::Stage& st) { st.find("Far").set_local_position({-1, 0, -1}); }, "Far", "Far on top of Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FixtureGame f(fixture_dir() / "scenes");
        // Runs first because the changes look up objects of scene 2 by name; the second script
        // then goes on in the same scene.
        ASSERT_TRUE(run(f, "scene 2\n").passed);
        c.change(f.game.stage());
        const auto r = run(f, "tap-bound ping\n");
        EXPECT_TRUE(r.passed) << r.seen;
        // log_count matches part of a line, so the last check counts a release by whichever button
        // and would catch a second one.
        EXPECT_EQ(f.game.log_count("controller: ping"), 1);
        EXPECT_EQ(f.game.log_count(std::string(c.tapped) + ": released"), 1);
        EXPECT_EQ(f.game.log_count("released"), 1) << "one button pressed, and only one";
    }
}

TEST(ScenarioRunner, TapBoundSaysWhyEveryBoundButtonWasPassedOver) {
    FixtureGame f(fixture_dir() / "scenes");
    ASSERT_TRUE(run(f, "scene 2\n").passed);
    // Sold is inactive in the file already; with these two changes no button bound to ping is left
    // to press.
    f.game.find("Near").collider().enabled = false;
    f.game.find("Far").button().enabled = false;
    const auto before = f.game.stage().frame_count();
    const auto r = run(f, "tap-bound ping\n");
    EXPECT_FALSE(r.passed);
    // Compared whole: the reasons come in the order the buttons were tried, each with its own
    // cause.
    EXPECT_EQ(r.seen, "no button bound to \"ping\" can be pressed where it is shown: \"Sold\" is not active; "
                      "\"Near\" cannot be pressed (its collider is off); \"Far\"'s button is off");
    // The search for a button is done before a press begins, so a failure leaves the game's time
    // and log untouched.
    EXPECT_EQ(f.game.stage().frame_count(), before);
    EXPECT_EQ(f.game.log_count("controller: ping"), 0);
}
