/*
 * Runs a three-frame clip in a small live game and checks which sprite is shown and whether the
 * animator still plays. Each case builds a fresh game, overwrites the speed, loop flag and age of
 * the clip, steps one frame and reads the object's sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "stage/stage.h"
#include "support/fixture.h"

using testing_support::SceneGame;

TEST(SpriteAnimator, ShowsAFrameOfItsClipWhateverItsSpeedAndAge) {
    struct Case {
        float fps;
        bool loop;
        float time;               // seconds the clip has run already
        const char* shown;        // nullptr: any frame of the clip
        bool playing_after;
        const char* why;
    };
    // At 12 frames a second, 0.1 s is 1.2 frames in and shows index 1; 0.25 s is 3 frames in,
    // which wraps to index 0 or, without looping, stops at index 2.
    const Case cases[] = {
        {12, true, 0.1f, "frame-2", true, "the second of three frames a tenth of a second in"},
        {12, true, 0.25f, "frame-1", true, "round again"},
        {12, false, 0.25f, "frame-3", false, "a clip that does not loop stops on its last frame"},
        {3e38f, true, 0, nullptr, true, "a speed no scene may give"},
        {1e9f, false, 0, "frame-3", false, "past the end at once"},
        {120, true, 1e8f, nullptr, true, "a looping clip left running for years"},
        {120, false, 1e8f, "frame-3", false, "a clip that ended long ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneGame g(R"({"index": 0, "back": "none", "objects": [{"name": "Star", "sprite": "frame-1",
          "animator": {"clips": {"twinkle": {"sprites": ["frame-1", "frame-2", "frame-3"]}}, "play_on_awake": true}}]})");
        stage::SpriteAnimator& animator = g->stage().find("Star").animator();
        ASSERT_TRUE(animator.is_playing());
        stage::AnimationClip& clip = animator.clips.at("twinkle");
        // Written after loading because the loader refuses an fps above 120.
        clip.fps = c.fps;
        clip.loop = c.loop;
        animator.time = c.time;
        g->step_frames(1);
        const std::string& shown = g->stage().find("Star").sprite().sprite;
        if (c.shown) EXPECT_EQ(shown, c.shown);
        else EXPECT_TRUE(std::find(clip.sprites.begin(), clip.sprites.end(), shown) != clip.sprites.end()) << shown;
        EXPECT_EQ(animator.is_playing(), c.playing_after);
    }
}
