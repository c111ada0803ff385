/*
 * Checks stage::SoundSwitch, which sits between the audio sources and an output: the sources
 * attach to the switch, and it passes their calls on, with volume 0 while sound is off. Speaker is
 * that output and records what arrives, so the tests can compare the volume a source keeps with
 * the one that is heard.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "stage/parts.h"
#include "stage/sound_switch.h"

namespace {

// An output that keeps, per clip, whether it plays and at what volume the player hears it.
class Speaker final : public stage::AudioOutput {
public:
    struct Heard {
        bool playing = false;
        // Below 0 until a volume arrives, so unset cannot be taken for silence.
        float volume = -1;
    };
    void play(const stage::AudioSource& s) override { heard[s.clip] = {true, s.volume}; }
    void stop(const stage::AudioSource& s) override { heard[s.clip].playing = false; }
    void set_volume(const stage::AudioSource& s) override { heard[s.clip].volume = s.volume; }
    bool is_playing(const stage::AudioSource& s) const override {
        const auto it = heard.find(s.clip);
        return it != heard.end() && it->second.playing;
    }
    void forget(const stage::AudioSource& s) override {
        heard.erase(s.clip);
        // Counts calls even for a clip it does not hold, so a second forget passed on by the
        // switch would show.
        ++forgotten;
    }
    std::map<std::string, Heard> heard;
    int forgotten = 0;
};

stage::AudioSource source(const char* clip, float volume, stage::AudioOutput& out) {
    stage::AudioSource s;
    s.clip = clip;
    s.volume = volume;
    s.loop = true;
    s.attach(&out);
    return s;
}

}  // namespace

TEST(SoundSwitch, OffEverySourcePlaysOnSilentlyAndOnBringsItsOwnVolumeBack) {
    Speaker speaker;
    stage::SoundSwitch sound(speaker);
    stage::AudioSource music = source("BGSound1", 0.8f, sound);
    stage::AudioSource pick = source("Pick_Sound", 1, sound);
    music.play();

    sound.set_on(false);
    EXPECT_FALSE(sound.on());
    EXPECT_FLOAT_EQ(speaker.heard["BGSound1"].volume, 0) << "the music already playing falls silent";
    EXPECT_TRUE(music.is_playing()) << "and goes on, so the menu's music rule sees it play";
    pick.play();
    EXPECT_TRUE(speaker.heard["Pick_Sound"].playing);
    EXPECT_FLOAT_EQ(speaker.heard["Pick_Sound"].volume, 0) << "a sound started while off is silent";
    music.set_volume(0.5f);
    EXPECT_FLOAT_EQ(speaker.heard["BGSound1"].volume, 0) << "a volume the game sets while off stays unheard";
    EXPECT_FLOAT_EQ(music.volume, 0.5f) << "the source keeps the game's volume";

    // The volume set while off comes back: 0.5, not the 0.8 the music began with.
    sound.set_on(true);
    EXPECT_FLOAT_EQ(speaker.heard["BGSound1"].volume, 0.5f);
    EXPECT_FLOAT_EQ(speaker.heard["Pick_Sound"].volume, 1);
}

TEST(SoundSwitch, AForgottenSourceIsForgottenByTheOutputToo) {
    Speaker speaker;
    stage::SoundSwitch sound(speaker);
    stage::AudioSource music = source("BGSound1", 1, sound);
    EXPECT_FALSE(music.is_playing()) << "never played";
    music.play();
    sound.forget(music);
    EXPECT_EQ(speaker.forgotten, 1);
    EXPECT_FALSE(music.is_playing());
    sound.forget(music);
    EXPECT_EQ(speaker.forgotten, 1) << "once";
    // Speaker makes an entry for a clip when set_volume names it, so an empty map proves that the
    // switch sent nothing for the forgotten source.
    sound.set_on(false);
    EXPECT_TRUE(speaker.heard.empty()) << "a forgotten source is not turned down";
}
