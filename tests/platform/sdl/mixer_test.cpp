/*
 * Plays small sound files through the real mixer and checks what it then reports: which sources
 * play, which clips are held decoded, which one is streamed. A test gets its sources from
 * source(), which attaches them to the fixture's one mixer, so play(), stop() and is_playing() on
 * a source are answered there. Sound runs on in real time, so tests sleep past a clip's length
 * before asking whether it ended. Work the mixer puts off, such as starting music whose file was
 * late or dropping a clip gone silent, happens in update(), which the tests call themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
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

// Files on their way, as a browser has them: named by the test, here once it says so.
class Arriving final : public stage::SceneContent {
public:
    bool scene_here(int) override { return true; }
    // Compares the file's name with its extension and leaves the folder out, so holding a clip
    // back takes both names it may have, such as Music1.wav and Music1.ogg.
    bool coming(const std::filesystem::path& file) const override { return still.contains(file.filename().string()); }
    std::set<std::string> still;
};

// Googletest builds a new one for each test, so no channel or decoded sound carries over. The
// members are made before SetUp() runs: the mixer opens on an empty folder and meets the clips
// only when a test names them.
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
    // Order matters: the mixer takes the folder and the list of late files as it is made and needs
    // SDL running, so it comes last and, members being destroyed in reverse, goes first.
    testing_support::TempDir dir;
    platform::sdl::SdlRuntime sdl{false};
    Arriving arriving;
    platform::sdl::MixerAudio audio{dir.path(), arriving};
};

TEST_F(Mixer, RunsWithNoSoundCard) {
    EXPECT_FALSE(audio.driver().empty()) << "the silent driver stands in for a card";
}

TEST_F(Mixer, AClipPlaysToItsEndAndAStopEndsItAtOnce) {
    auto cue = source("Short");
    cue.play();
    EXPECT_TRUE(cue.is_playing());
    // Four times the clip's length, which leaves 450 ms for the device's buffers and a busy
    // machine.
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

// The trap is a source that remembers its channel after its clip ended: once another source plays
// there, asking the channel alone would answer yes for the first one too.
TEST_F(Mixer, AFinishedSourceDoesNotClaimTheChannelAnotherTookOver) {
    auto first = source("Short");
    first.play();
    std::this_thread::sleep_for(600ms);
    // Channels are handed out again; the first source's old channel may go to the next.
    std::vector<stage::AudioSource> others;
    // Loops, so none ends before its check is reached, and 40 of them against the 8 channels
    // SDL_mixer has by default.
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
    // At 0.5 s the WAV would be long over while the Ogg has 0.3 s to go; after the next sleep, at
    // 1.2 s, the Ogg is over too.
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
            // Both ways out are checked: returning is right only for a clip expected to be fine,
            // throwing only for one expected to fail. Text.ogg is found by its name and refused
            // for its content.
            audio.check(c.clip);
            EXPECT_STREQ(c.says, "");
        } catch (const stage::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_STRNE(c.says, "") << e.what();
        }
    }
}

// A failed prefetch() throws nothing itself, so its result is met later in three ways: a good clip
// plays, a broken one is silent at play(), a missing one throws from preload().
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
    // Done before the scenes are filled, as they take copies. The cue and its child then sit in
    // both, which names Pick_Sound four times for one entry in the result.
    cue.children.push_back(child);
    a.objects = {music, cue};
    b.objects = {cue};
    EXPECT_EQ(platform::sdl::clips_of({a, b}), (std::vector<std::string>{"BGSound1", "Pick_Sound"}));
    a.objects[0].parts.audio->loop = true;
    EXPECT_EQ(platform::sdl::looping_clips(a), (std::set<std::string, std::less<>>{"BGSound1"}))
        << "the music, to stream instead of decoding ahead";
}

// The music is a long loop: streamed, never decoded whole. A 12 s loop at a low rate keeps the
// fixture small; what makes it music is its length.
class MixerMusic : public Mixer {
protected:
    void SetUp() override {
        Mixer::SetUp();
        // 12 s at 4000 Hz is 48,000 samples, about 96 kB; the default rate would make it 529 kB.
        write_wav(dir.path() / "Music1.wav", 12, 4000);
        write_wav(dir.path() / "Music2.wav", 12, 4000);
        write_wav(dir.path() / "Pop.wav", 0.3);
    }
    // A clip can be listed before its bytes count in decoded_bytes(), so true here does not mean
    // that decoding is done. The list is kept in a local so that begin() and end() belong to the
    // same one.
    bool decoded(const std::string& clip) const {
        const auto held = audio.decoded_clips();
        return std::find(held.begin(), held.end(), clip) != held.end();
    }
};

TEST_F(MixerMusic, ALongLoopStreamsAndAShortOneIsDecodedWhole) {
    auto music = source("Music1", true);
    music.play();
    EXPECT_TRUE(audio.streams(music));
    EXPECT_TRUE(music.is_playing());
    EXPECT_EQ(audio.streamed_clip(), "Music1");
    EXPECT_EQ(audio.decoded_bytes(), 0u) << "nothing of the music is decoded whole";
    EXPECT_FALSE(decoded("Music1"));

    auto hum = source("Tune", true);  // a 0.15 s loop: an effect that loops, beside the music
    hum.play();
    EXPECT_FALSE(audio.streams(hum));
    EXPECT_TRUE(decoded("Tune"));
    EXPECT_GT(audio.decoded_bytes(), 0u);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(hum.is_playing());
    EXPECT_TRUE(music.is_playing()) << "both play at once";

    music.set_volume(0.2f);
    // Passing -1 reads the volume without setting it. SDL_mixer's full volume is 128, and 0.2 *
    // 128 = 25.6 rounds to 26.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26) << "a fifth of the mixer's full volume";
    audio.pause_all(true);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the music holds while the window is in the background";
    EXPECT_TRUE(music.is_playing());
    audio.pause_all(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    music.stop();
    EXPECT_FALSE(music.is_playing());
    EXPECT_EQ(audio.streamed_clip(), "") << "a stopped track lets its file go";
    EXPECT_TRUE(hum.is_playing());
}

// There is one stream for music, so the second play() takes it from a track that has not stopped
// yet. The late stop() of the first must then leave the stream alone, since it now belongs to the
// second.
TEST_F(MixerMusic, TheMenusTrackSwitchHandsTheStreamOverAndBack) {
    auto first = source("Music1", true);
    auto second = source("Music2", true);
    first.play();
    // The main menu's rule on a later visit: the other track plays, then this one stops.
    second.play();
    first.stop();
    EXPECT_TRUE(second.is_playing());
    EXPECT_FALSE(first.is_playing());
    EXPECT_EQ(audio.streamed_clip(), "Music2");
    first.play();
    second.stop();
    EXPECT_TRUE(first.is_playing());
    EXPECT_FALSE(second.is_playing());
    EXPECT_EQ(audio.streamed_clip(), "Music1");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(first.is_playing());
}

TEST_F(MixerMusic, TheMusicLoopsOnAcrossASceneChangeWhileTheLastScenesEffectsGo) {
    auto music = source("Music1", true);
    auto pop = source("Pop");
    auto tune = source("Tune");
    audio.scene_starts({"Music1", "Pop", "Tune"}, {"Music1"});
    EXPECT_TRUE(decoded("Pop") && decoded("Tune")) << "a scene's effects are decoded as it starts";
    EXPECT_FALSE(decoded("Music1")) << "the music streams when it plays";
    // Decoding can still be under way when scene_starts() returns, so this waits in steps of 10
    // ms, about a second at most, with an update() after each.
    for (int i = 0; i < 100 && audio.decoded_bytes() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        audio.update();
    }
    // 0.3 s and 0.15 s at 44.1 kHz, stereo, 16 bits: what the two effects hold decoded ahead.
    EXPECT_NEAR(static_cast<double>(audio.decoded_bytes()), 0.45 * 44100 * 4, 2000);
    music.play();
    pop.play();
    tune.play();
    std::this_thread::sleep_for(200ms);  // the 0.15 s clip is over, the 0.3 s one is not

    // Music1 is in neither list of the new scene and plays on because its source still does. Short
    // is named as a loop but lasts only 0.15 s, so its length decides against streaming.
    audio.scene_starts({"Short"}, {"Short"});
    EXPECT_TRUE(music.is_playing()) << "the music object survives the scene change and plays on";
    EXPECT_TRUE(audio.streams(music));
    EXPECT_TRUE(pop.is_playing()) << "a sound still playing as the scene changes is heard to its end";
    EXPECT_TRUE(decoded("Pop"));
    EXPECT_FALSE(decoded("Tune")) << "a finished effect of the scene before goes at once";
    EXPECT_TRUE(decoded("Short")) << "the new scene's short loop is decoded ahead, as an effect";

    // With the 200 ms before, this is twice the length of Pop. The clip ends by itself, and
    // update() is where its memory is let go.
    std::this_thread::sleep_for(400ms);
    audio.update();
    EXPECT_FALSE(decoded("Pop")) << "once silent, it goes";
    EXPECT_EQ(audio.decoded_clips(), std::vector<std::string>{"Short"});
    EXPECT_TRUE(music.is_playing());

    tune.play();  // a clip let go plays again, decoded anew
    EXPECT_TRUE(tune.is_playing());
    music.stop();
}

TEST_F(MixerMusic, AScenesEffectStillDecodingWhenTheNextStartsIsDroppedUnplayed) {
    write_wav(dir.path() / "Long.wav", 6);
    audio.scene_starts({"Long", "Pop"});
    audio.scene_starts({"Short"});
    // Compares the whole list, so it ends early only when both old clips are gone and Short alone
    // is left; otherwise it gives up after about a second and the check below fails.
    for (int i = 0; i < 100 && audio.decoded_clips() != std::vector<std::string>{"Short"}; ++i) {
        std::this_thread::sleep_for(10ms);
        audio.update();
    }
    EXPECT_EQ(audio.decoded_clips(), std::vector<std::string>{"Short"});
}

TEST_F(MixerMusic, MusicWhoseFileIsStillComingStartsWhenItComesAndLogsNothing) {
    arriving.still = {"Music1.wav", "Music1.ogg", "Pop.wav", "Pop.ogg"};
    auto music = source("Music1", true);
    auto pop = source("Pop");

    testing::internal::CaptureStderr();
    audio.scene_starts({"Music1", "Pop"}, {"Music1"});
    music.play();
    pop.play();
    audio.update();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a file on its way is no error";
    EXPECT_TRUE(music.is_playing()) << "to the game the music plays: the menu's track rule holds";
    EXPECT_FALSE(audio.streams(music));
    EXPECT_FALSE(pop.is_playing()) << "an effect is not played late";
    EXPECT_TRUE(audio.decoded_clips().empty()) << "nothing is read of a file still coming";

    // Both files count as here from now on. Only the music takes that up: its request to play
    // still stands, while the moment for the effect has passed.
    arriving.still.clear();
    audio.update();
    EXPECT_TRUE(audio.streams(music)) << "the music starts once its file has come";
    EXPECT_TRUE(music.is_playing());
    EXPECT_FALSE(pop.is_playing());
    music.stop();
    audio.update();
    EXPECT_FALSE(music.is_playing());
}

TEST_F(MixerMusic, AMusicStoppedOrGoneBeforeItsFileComesNeverStarts) {
    for (const bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten ? "forgotten" : "stopped");
        arriving.still = {"Music1.wav", "Music1.ogg"};
        auto music = source("Music1", true);
        music.play();
        if (forgotten) audio.forget(music);
        else music.stop();
        arriving.still.clear();
        // The file is here now, so a request to play that had survived stop() or forget() would
        // start at this call.
        audio.update();
        EXPECT_FALSE(music.is_playing());
        EXPECT_EQ(audio.streamed_clip(), "");
    }
}

TEST_F(MixerMusic, AMissingOrBrokenLoopLogsItsFileAndPlaysOnSilently) {
    std::ofstream(dir.path() / "Cut.wav") << "RIFF but nothing else";
    struct Case {
        const char* clip;
        bool loop;
        const char* says;
    };
    const Case cases[] = {{"Gone", true, "Gone.wav: no such sound"},
                          {"Cut", true, "Cut.wav: cannot read this sound"},
                          {"Gone", false, "Gone.wav: no such sound"},
                          {"Cut", false, "Cut.wav: cannot read this sound"}};
    // Started first and left playing, so that a loop which fails to open is seen to leave the
    // stream with it.
    auto music = source("Music1", true);
    music.play();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + (c.loop ? " looping" : ""));
        auto s = source(c.clip, c.loop);
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(s.play());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_FALSE(s.is_playing());
        EXPECT_TRUE(music.is_playing()) << "the music it failed beside plays on";
    }
    music.stop();
}

}  // namespace
}  // namespace sdl_testing
