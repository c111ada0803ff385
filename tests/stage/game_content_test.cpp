#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "stage/errors.h"
#include "support/fixture.h"

namespace {

// A game over one scene file of fixtures/sound_clips/, with a sounds folder that holds Ding.wav.
// Returns the content problem it was refused with; empty when it loaded.
std::string refusal(const std::string& scene_file) {
    testing_support::TempDir dir;
    dir.write("sounds/Ding.wav", "RIFF");
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::copy_file(testing_support::fixture_dir() / "sound_clips" / scene_file, dir.path() / "scenes" / "00.json");
    try {
        platform::HeadlessGame game(stage::GameContent{dir.path() / "scenes", {}, dir.path() / "sounds", {}, 0});
    } catch (const stage::ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// A scene names its sounds by the rendered sound's name; any other name is a content error
// that names it, whatever the system makes of it as a file name.
TEST(GameContent, ASceneSoundMustBeOneOfTheRenderedSounds) {
    struct Case {
        const char* file;
        const char* refused;  // empty: loads
    };
    const Case cases[] = {
        {"rendered.json", ""},
        {"not_rendered.json", "no sound clip \"Dong\""},
        {"name_too_long.json", "no sound clip \"aaaa"},           // the system refuses the name itself
        {"outside_the_sounds.json", "no sound clip \"../sounds/Ding\""},  // a file there, but not one of the sounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string found = refusal(c.file);
        if (*c.refused == '\0')
            EXPECT_EQ(found, "");
        else
            EXPECT_NE(found.find(c.refused), std::string::npos) << found;
    }
}
