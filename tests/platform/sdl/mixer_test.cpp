#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

#include "audio/sound_render.h"
#include "common/atomic_file.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_runtime.h"
#include "stage/errors.h"
#include "stage/parts.h"
#include "render_fixture.h"
#include "support/fixture.h"

namespace sdl_testing {
namespace {

using namespace std::chrono_literals;

class Mixer : public testing::Test {
protected:
    void SetUp() override {
        write_wav(dir.path() / "Short.wav", 0.15);
        write_wav(dir.path() / "Tune.wav", 0.15);
        std::ofstream(dir.path() / "Broken.wav") << "RIFF but nothing else";
    }
    stage::AudioSource source(const std::string& clip, bool loop = false) {
        stage::AudioSource s;
        s.clip = clip;
        s.loop = loop;
        s.attach(&audio);
        return s;
    }
    testing_support::TempDir dir;
    platform::sdl::SdlRuntime sdl{false};
    platform::sdl::MixerAudio audio{dir.path()};
};

TEST_F(Mixer, RunsWithNoSoundCard) {
    EXPECT_FALSE(audio.driver().empty()) << "the silent driver stands in for a card";
}

TEST_F(Mixer, AClipPlaysToItsEndAndAStopEndsItAtOnce) {
    auto cue = source("Short");
    cue.play();
    EXPECT_TRUE(cue.is_playing());
    std::this_thread::sleep_for(600ms);
    EXPECT_FALSE(cue.is_playing()) << "a 0.15 s clip is over";

    cue.play();
    cue.stop();
    EXPECT_FALSE(cue.is_playing());
}

TEST_F(Mixer, ALoopingSourcePlaysUntilStopped) {
    auto music = source("Tune", true);
    music.play();
    std::this_thread::sleep_for(600ms);
    EXPECT_TRUE(music.is_playing()) << "music loops past its clip's end";
    music.set_volume(0.3f);
    EXPECT_TRUE(music.is_playing());
    audio.forget(music);
    EXPECT_FALSE(music.is_playing()) << "a forgotten source (its object is gone) is silent";
}

TEST_F(Mixer, AFinishedSourceDoesNotClaimTheChannelAnotherTookOver) {
    auto first = source("Short");
    first.play();
    std::this_thread::sleep_for(600ms);
    // Channels are handed out again; the first source's old channel may go to the next.
    std::vector<stage::AudioSource> others;
    for (int i = 0; i < 40; ++i) others.push_back(source("Tune", true));
    for (auto& o : others) o.play();
    EXPECT_FALSE(first.is_playing());
    for (auto& o : others) EXPECT_TRUE(o.is_playing()) << "more sources than the first channels: the mixer grows";
    for (auto& o : others) o.stop();
}

TEST_F(Mixer, ABrokenOrMissingClipIsAnErrorNamingTheFile) {
    for (const std::string clip : {"Broken", "Missing"}) {
        SCOPED_TRACE(clip);
        try {
            audio.preload(clip);
            ADD_FAILURE() << "loaded a clip that cannot be played";
        } catch (const stage::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(clip + ".wav"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(audio.preload("Short"));
    auto broken = source("Broken");
    EXPECT_NO_THROW(broken.play()) << "at play time a broken clip costs its sound only";
    EXPECT_FALSE(broken.is_playing());
}

TEST_F(Mixer, AnOggClipIsPlayedBeforeAWavOfTheSameName) {
    std::vector<float> tone(static_cast<std::size_t>(0.8 * sprinkle::tools::sample_rate));
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    sprinkle::tools::write_file_atomically(dir.path() / "Short.ogg", sprinkle::tools::encode_ogg_vorbis(tone));
    auto cue = source("Short");  // 0.15 s as a WAV, 0.8 s as Ogg Vorbis
    cue.play();
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(cue.is_playing()) << "the Ogg clip is the one playing";
    std::this_thread::sleep_for(700ms);
    EXPECT_FALSE(cue.is_playing());
}

TEST_F(Mixer, ACheckFindsAMissingOrForeignClipWithoutDecodingIt) {
    std::ofstream(dir.path() / "Text.ogg") << "plain words";
    struct Case {
        const char* clip;
        const char* says;  // empty: fine
    };
    const Case cases[] = {{"Short", ""}, {"Missing", "Missing.ogg or "}, {"Text", "Text.ogg: cannot read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        try {
            audio.check(c.clip);
            EXPECT_STREQ(c.says, "");
        } catch (const stage::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_STRNE(c.says, "") << e.what();
        }
    }
}

TEST_F(Mixer, APrefetchedClipPlaysAsAnyOtherAndABrokenOneCostsOnlyItsSound) {
    audio.prefetch("Tune");
    audio.prefetch("Broken");
    audio.prefetch("Missing");
    audio.prefetch("Short");  // never played: freed with the mixer
    auto music = source("Tune", true);
    music.play();
    EXPECT_TRUE(music.is_playing());
    auto broken = source("Broken");
    EXPECT_NO_THROW(broken.play());
    EXPECT_FALSE(broken.is_playing());
    try {
        audio.preload("Missing");
        ADD_FAILURE() << "a missing clip prefetched is still missing";
    } catch (const stage::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.wav"), std::string::npos) << e.what();
    }
    music.stop();
}

TEST(MixerClips, EveryClipTheScenesNameOnce) {
    stage::SceneData a, b;
    stage::ObjectData music, cue, child;
    music.parts.audio = stage::AudioSource{};
    music.parts.audio->clip = "BGSound1";
    cue.parts.audio = stage::AudioSource{};
    cue.parts.audio->clip = "Pick_Sound";
    child.parts.audio = stage::AudioSource{};
    child.parts.audio->clip = "Pick_Sound";
    cue.children.push_back(child);
    a.objects = {music, cue};
    b.objects = {cue};
    EXPECT_EQ(platform::sdl::clips_of({a, b}), (std::vector<std::string>{"BGSound1", "Pick_Sound"}));
    a.objects[0].parts.audio->loop = true;
    EXPECT_EQ(platform::sdl::clips_of({a, b}, platform::sdl::Clips::Looping), (std::vector<std::string>{"BGSound1"}))
        << "the music, to decode ahead";
}

}  // namespace
}  // namespace sdl_testing
