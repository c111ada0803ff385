/*
 * Checks how sound descriptions are read: note names become frequencies, faulty JSON is refused
 * with a useful message, and music turns into timed steps. Refusals go through load_error(), which
 * writes a real file because the message must give its path and the place inside the JSON. The
 * accepted music is parsed straight from memory.
 */
#include "audio/sound_description.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "temp_folder.h"

namespace sprinkle::tools {
namespace {

using testing::TempFolder;

TEST(NoteFrequency, FollowsEqualTemperamentFromA4) {
    struct Case {
        const char* name;
        double hz;
    };
    // Each semitone is a factor of 2^(1/12). C4 lies nine below A4, so 440 * 2^(-9/12) = 261.6256.
    // F#4 and Gb4 are the same key, three below, and a small letter is accepted.
    const Case cases[] = {{"A4", 440.0},   {"A5", 880.0},    {"C4", 261.6256}, {"C5", 523.2511},
                          {"F#4", 369.9944}, {"Gb4", 369.9944}, {"Bb3", 233.0819}, {"a3", 220.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(note_frequency(c.name), c.hz, 0.001);
    }
    for (const char* bad : {"H4", "C", "C10", "C#", "4C", "C##4", ""}) {
        SCOPED_TRACE(bad);
        // A bare note has no file to name, so this is a plain invalid_argument. When the note
        // stands in a file, the loader has to report a ToolError instead, as the "E#" case below
        // expects.
        EXPECT_THROW(note_frequency(bad), std::invalid_argument);
    }
}

// Every call overwrites the same file in the folder, so the expected path stays the same for all
// cases.
std::string load_error(const TempFolder& folder, const std::string& text) {
    const auto file = folder.write("Bad_Cue.json", text);
    try {
        load_sound_description(file);
    } catch (const ToolError& e) {
        return e.what();
    }
    ADD_FAILURE() << "accepted: " << text;
    return "";
}

TEST(SoundDescription, BadFilesAreRejectedNamingFileAndPath) {
    // The object is left open on purpose: each music case adds its voices and the closing brace.
    // The piece is 4 beats long, which the last case relies on: 3 beats of notes don't fit into 4
    // a whole number of times.
    const std::string music_head =
        R"({"kind": "music", "tempo": 120, "beats": 4, "instruments": {"bell": {"layers": [{"wave": "sine"}]}}, )";
    // path is the place inside the JSON, counted from 0: /voices/0/notes/2 is the third note of
    // the first voice. The misspelt "sinus" and "lenght" in the cases must stay, as their refusal
    // is what is tested.
    struct Case {
        std::string text;
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {R"({"kind": "cue", "layers": [{"wave": "sine", "length": 1, "frequency": 440},)", "", "not valid JSON"},
        {R"([1, 2])", "/", "object"},
        {R"({"kind": "tune", "layers": []})", "/kind", "cue, music"},
        {R"({"kind": "cue"})", "/", "\"layers\""},
        {R"({"kind": "cue", "layers": []})", "/layers", "non-empty array"},
        {R"({"kind": "cue", "layers": [{"wave": "sinus", "length": 1, "frequency": 440}]})", "/layers/0/wave",
         "sinus"},
        {R"({"kind": "cue", "layers": [{"wave": "sine", "length": 1, "note": "C5",
             "envelope": {"attack": -0.1}}]})",
         "/layers/0/envelope/attack", "from 0 to 10"},
        {R"({"kind": "cue", "layers": [{"wave": "sine", "lenght": 1, "note": "C5"}]})", "/layers/0/lenght",
         "unknown key"},
        {R"({"kind": "cue", "layers": [{"wave": "sine", "length": 0.2}]})", "/layers/0", "\"frequency\""},
        {R"({"kind": "cue", "layers": [{"wave": "white", "length": 0.2, "frequency": 300}]})", "/layers/0/wave",
         "noise has no pitch"},
        {R"({"kind": "cue", "layers": [{"wave": "sine", "length": 0.2, "note": "E#"}]})", "/layers/0/note", "E#"},
        {R"({"kind": "cue", "level": 2, "layers": [{"wave": "sine", "length": 0.2, "note": "C5"}]})", "/level",
         "from 0.01 to 1"},
        {R"({"kind": "cue", "layers": [{"wave": "sine", "length": 500, "note": "C5"}]})", "/layers/0/length", ""},
        {music_head + R"("voices": [{"instrument": "harp", "notes": ["C5:4"]}]})", "/voices/0/instrument", "harp"},
        {music_head + R"("voices": [{"instrument": "bell", "notes": ["C5:1", "r:1", "Q5:2"]}]})",
         "/voices/0/notes/2", "Q5"},
        {music_head + R"("voices": [{"instrument": "bell", "notes": ["C5:1", "E5"]}]})", "/voices/0/notes/1",
         "NOTE:BEATS"},
        {music_head + R"("voices": [{"instrument": "bell", "notes": ["C5:0"]}]})", "/voices/0/notes/0", "above 0"},
        {music_head + R"("voices": [{"instrument": "bell", "notes": ["C5:3"]}]})", "/voices/0/notes",
         "whole number of times"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = load_error(folder, c.text);
        // The place must directly follow the file name. It is matched as a beginning, so /layers/0
        // also fits deeper places; the second check pins down the reason.
        EXPECT_NE(error.find((folder.path() / "Bad_Cue.json").string() + ": " + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SoundDescription, MissingFileIsNamed) {
    TempFolder folder;
    const auto file = folder.path() / "Nowhere.json";
    try {
        load_sound_description(file);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ToolError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(SoundDescription, MusicStepsKeepChordsRestsAndTransposition) {
    const auto sound = parse_sound_description(nlohmann::json::parse(R"({
        "kind": "music", "tempo": 90, "beats": 8,
        "instruments": {"comment": "a comment is no instrument", "box": {"layers": [{"wave": "triangle", "ratio": 2}]}},
        "voices": [{"instrument": "box", "transpose": 12, "notes": ["C4+E4+G4:2", "r:1", "A3:1"]}]})"));
    const Music& music = std::get<Music>(sound.body);
    const Voice& voice = music.voices.at(0);
    // Stops the test here if a step is missing, because the lines below index into the list.
    ASSERT_EQ(voice.steps.size(), 3u);
    ASSERT_EQ(voice.steps[0].frequencies.size(), 3u);
    // Transposing by 12 semitones doubles the frequency, so C4 at 261.6256 becomes 523.2511; A3
    // below goes from 220 to 440 in the same way.
    EXPECT_NEAR(voice.steps[0].frequencies[0], 523.2511, 0.001);
    EXPECT_DOUBLE_EQ(voice.steps[0].beats, 2.0);
    // A rest stays in the list as a step without frequencies, so its beat still takes up time.
    EXPECT_TRUE(voice.steps[1].frequencies.empty());
    EXPECT_NEAR(voice.steps[2].frequencies.at(0), 440.0, 0.001);
    // The ratio is kept with the instrument's layer and isn't multiplied into the step frequencies
    // above.
    EXPECT_DOUBLE_EQ(music.instruments.at("box").layers.at(0).pitch.from, 2.0);
    EXPECT_EQ(music.instruments.size(), 1u);
}

}  // namespace
}  // namespace sprinkle::tools
