/*
 * Checks that a clip's length comes from its audio file: clips are encoded into a temporary
 * folder, then RecordingAudio is asked for each by its name without the extension. One second is
 * the answer when no file can be read, so the readable clips have other lengths and a fallback
 * cannot pass for a real reading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "audio/sound_render.h"
#include "common/atomic_file.h"
#include "platform/headless/recorders.h"
#include "support/fixture.h"

namespace {

// A clip of `seconds` of quiet tone, in the file format the name's extension says.
void write_clip(const std::filesystem::path& file, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sprinkle::tools::sample_rate));
    // A square wave: 50 samples at -0.15, then 50 at 0.15, and so on to the end.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * static_cast<float>((i / 50) % 2) - 0.15f;
    sprinkle::tools::write_file_atomically(file, file.extension() == ".ogg" ? sprinkle::tools::encode_ogg_vorbis(samples)
                                                                            : sprinkle::tools::encode_wav(samples));
}

TEST(ClipLength, ReadFromTheRenderedSoundTheOggFirst) {
    testing_support::TempDir dir;
    write_clip(dir.path() / "Tune.ogg", 0.75);
    write_clip(dir.path() / "Tune.wav", 2.0);  // left over from an older build
    write_clip(dir.path() / "Old.wav", 1.5);
    // OggS is the mark that opens an Ogg page, so this file fails only on what follows the mark.
    std::ofstream(dir.path() / "Broken.ogg") << "OggS and nothing a decoder wants";
    const platform::RecordingAudio audio([] { return 0.0; }, dir.path());
    struct Case {
        const char* clip;
        double seconds;
        const char* why;
    };
    const Case cases[] = {
        {"Tune", 0.75, "the Ogg Vorbis the build makes wins over a WAV"},
        {"Old", 1.5, "a WAV alone still counts"},
        {"Broken", 1.0, "an unreadable file lasts the default second"},
        {"Missing", 1.0, "no file: the default second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(audio.clip_length(c.clip), c.seconds, 1e-4);
    }
    std::ifstream wav(dir.path() / "Old.wav", std::ios::binary);
    const std::string wav_bytes((std::istreambuf_iterator<char>(wav)), {});
    EXPECT_GT(platform::wav_seconds(wav_bytes), 1.4);
    // A negative length is how the reader says that the bytes are not in its format.
    EXPECT_LT(platform::ogg_vorbis_seconds(wav_bytes), 0) << "a WAV is no Ogg file";
}

}  // namespace
