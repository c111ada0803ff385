/*
 * Renders short sounds from JSON descriptions and judges the samples by measurement: length, peak,
 * RMS level, and pitch by counting sign changes. No stored audio is compared, so each expected
 * value can be worked out from its description. The first tests cover single cues, filters, noise
 * and music loops. The later ones send samples through the WAV and Ogg Vorbis encoders and read
 * the bytes back, the WAV field by field and the Ogg through libvorbis.
 */
#include "audio/sound_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include "common/atomic_file.h"
#include "temp_folder.h"

namespace sprinkle::tools {
namespace {

SoundDescription description(const std::string& json) {
    return parse_sound_description(nlohmann::json::parse(json));
}

std::vector<float> render(const std::string& json) {
    return render_sound(description(json));
}

// Sign changes per second, halved: the frequency of a clean tone.
double crossing_frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    // A sample of exactly zero counts as positive, so silence has no crossings. A tone crosses
    // zero twice a cycle: 440 Hz over half a second gives about 440 crossings, and 440 / 2 / 0.5
    // is 440 again. The range must not be empty or reach past the samples.
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    }
    return crossings / 2.0 / (static_cast<double>(end - begin) / sample_rate);
}

// Takes the halving and the seconds back out, which leaves the share of neighbouring samples that
// differ in sign, between 0 and 1. That suits noise, which has no single pitch.
double crossing_rate(const std::vector<float>& samples) {
    return crossing_frequency(samples, 0, samples.size()) * 2.0 / sample_rate;
}

// Attack and decay fall within the note's length and the release follows it. The WAV and Ogg tests
// reuse this cue.
const char* one_note_cue = R"({"kind": "cue", "level": 0.5, "layers": [
    {"wave": "sine", "note": "A4", "length": 0.5,
     "envelope": {"attack": 0.01, "decay": 0.0, "sustain": 1.0, "release": 0.1}}]})";

TEST(SoundRender, OneNoteCueHasItsLengthLevelAndPitch) {
    const std::vector<float> samples = render(one_note_cue);
    const SoundStats stats = measure(samples);
    // 0.5 seconds of note and 0.1 of release, give or take a sample and a half of rounding.
    EXPECT_NEAR(stats.seconds, 0.6, 1.5 / sample_rate);
    EXPECT_NEAR(stats.peak, 0.5, 1e-6);
    // A steady sine has an RMS of its peak over the square root of 2, here 0.354. The fades at
    // both ends pull the measured value a little below that, hence the tolerance.
    EXPECT_NEAR(stats.rms, 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(crossing_frequency(samples, 0, sample_rate / 2), 440.0, 5.0);
    EXPECT_LT(std::abs(samples.front()), 0.01);
    EXPECT_LT(std::abs(samples.back()), 0.01) << "the release must end in silence, not a click";
}

// The second layer ends at 0.3 + 0.1 + 0.01 = 0.41 seconds, which sets the length of the whole
// cue. The first is over at 0.11, so there is a real gap before 0.3.
TEST(SoundRender, LayersStartWhereTheySay) {
    const std::vector<float> samples = render(R"({"kind": "cue", "layers": [
        {"wave": "square", "frequency": 300, "length": 0.1, "envelope": {"release": 0.01}},
        {"wave": "triangle", "frequency": 900, "start": 0.3, "length": 0.1, "envelope": {"release": 0.01}}]})");
    EXPECT_NEAR(measure(samples).seconds, 0.41, 2.0 / sample_rate);
    const auto window = [&samples](double from, double to) {
        return std::vector<float>(samples.begin() + static_cast<long>(from * sample_rate),
                                  samples.begin() + static_cast<long>(to * sample_rate));
    };
    // The gap has to be exactly zero, with nothing left ringing from the first layer.
    EXPECT_EQ(measure(window(0.15, 0.29)).peak, 0.0) << "gap between the layers";
    // Both windows begin and end inside their layer, away from the edges of the envelope. At 0.07
    // seconds they hold about 21 cycles of 300 Hz and 63 of 900 Hz, enough for counting crossings.
    EXPECT_NEAR(crossing_frequency(samples, std::size_t(0.02 * sample_rate), std::size_t(0.09 * sample_rate)), 300.0, 20.0);
    EXPECT_NEAR(crossing_frequency(samples, std::size_t(0.32 * sample_rate), std::size_t(0.39 * sample_rate)), 900.0, 20.0);
}

TEST(SoundRender, PitchSweepGoesFromStartToEndFrequency) {
    const std::vector<float> samples = render(R"({"kind": "cue", "layers": [
        {"wave": "sine", "length": 1.0, "pitch": {"from": 200, "to": 800, "curve": "linear"},
         "envelope": {"attack": 0, "release": 0.01}}]})");
    // The sweep rises by 600 Hz in a second, so the first tenth averages 200 + 600 * 0.05 = 230 Hz
    // and the last tenth 770 Hz.
    EXPECT_NEAR(crossing_frequency(samples, 0, sample_rate / 10), 230.0, 15.0);
    EXPECT_NEAR(crossing_frequency(samples, sample_rate * 9 / 10, sample_rate), 770.0, 15.0);
}

TEST(SoundRender, FiltersShapeTheNoiseSpectrum) {
    // The rates are shares of sample pairs that change sign. Something near f Hz has a rate of 2 *
    // f / 44100, so the band-pass at 2000 Hz should give about 0.09 and the low-pass at 500 Hz
    // less than 0.03. Neighbouring white samples are independent, which makes 0.5.
    struct Case {
        const char* filters;
        double min_rate;
        double max_rate;
        const char* why;
    };
    // White noise changes sign every other sample; band-limiting it slows that down.
    const Case cases[] = {
        {"", 0.45, 0.55, "unfiltered white noise"},
        {R"([{"type": "lowpass", "cutoff": 500}])", 0.0, 0.05, "low-pass keeps the rumble"},
        {R"([{"type": "highpass", "cutoff": 10000}])", 0.6, 1.0, "high-pass keeps the hiss"},
        {R"([{"type": "bandpass", "cutoff": 2000, "q": 4}])", 0.07, 0.14, "band-pass crosses near its centre frequency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The "filters" key is spliced into the layer only when the case has filters, so the first
        // case also covers a layer without that key.
        const std::string filters = *c.filters == '\0' ? "" : std::string(R"(, "filters": )") + c.filters;
        const std::vector<float> samples = render(
            R"({"kind": "cue", "layers": [{"wave": "white", "length": 1.0, "envelope": {"attack": 0, "release": 0})" +
            filters + "}]}");
        const double rate = crossing_rate(samples);
        EXPECT_GE(rate, c.min_rate);
        EXPECT_LE(rate, c.max_rate);
    }
}

TEST(SoundRender, NoiseIsSeededSoRendersRepeat) {
    const auto noise = [](int seed) {
        return render(R"({"kind": "cue", "seed": )" + std::to_string(seed) +
                      R"(, "layers": [{"wave": "pink", "length": 0.2}]})");
    };
    // Compares each float exactly. A noise generator that carried its state over from one render
    // to the next would fail here.
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
}

// A render is scaled so that its peak meets the level, and a sound made only of zeros has no peak
// to scale.
TEST(SoundRender, SilentDescriptionIsAnError) {
    EXPECT_THROW(render(R"({"kind": "cue", "layers": [{"wave": "sine", "note": "C4", "length": 0.2, "gain": 0}]})"),
                 ToolError);
}

TEST(SoundRender, MusicLoopIsExactAndWrapsItsTailsToTheStart) {
    // Four beats at 120 bpm: two seconds. The last note rings a second past the end.
    const std::vector<float> samples = render(R"({"kind": "music", "tempo": 120, "beats": 4, "level": 0.7,
        "instruments": {"bell": {"layers": [{"wave": "sine", "envelope": {"attack": 0.005, "release": 1.0}}]}},
        "voices": [{"instrument": "bell", "notes": ["r:3", "C5:1"]}]})");
    // The size has to match to the sample, since a loop that is longer or shorter drifts from its
    // beat at each repeat.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(2 * sample_rate));
    EXPECT_NEAR(measure(samples).peak, 0.7, 1e-6);

    // The rest takes three beats, so the note starts at 1.5 seconds and is released at 2.0, the
    // loop's end. Its one-second release is folded back over the first second.
    const std::vector<float> start(samples.begin(), samples.begin() + sample_rate / 10);
    EXPECT_GT(measure(start).rms, 0.05) << "the tail that rings past the end must sound at the start";
    // From 1.0 to 1.4 seconds the wrapped tail is over and the note has not started again.
    const std::vector<float> middle(samples.begin() + sample_rate, samples.begin() + sample_rate * 14 / 10);
    EXPECT_EQ(measure(middle).peak, 0.0) << "after the tail has died away there is a rest";

    // The steepest step between neighbours inside the loop is what the wave does by itself. The
    // jump from the last sample back to the first may not be larger, or it would be heard as a
    // click at each repeat.
    float largest_step = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest_step = std::max(largest_step, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::abs(samples.front() - samples.back()), largest_step) << "a click where the loop joins";
}

// At 60 bpm a beat is one second, so the voice's single one-beat note has to be played four times
// to fill the loop.
TEST(SoundRender, ShortVoicesRepeatToFillTheLoop) {
    const std::vector<float> samples = render(R"({"kind": "music", "tempo": 60, "beats": 4,
        "instruments": {"tick": {"layers": [{"wave": "sine", "length": 0.1, "envelope": {"attack": 0, "release": 0.01}}]}},
        "voices": [{"instrument": "tick", "notes": ["A5:1"]}]})");
    for (int beat = 0; beat < 4; ++beat) {
        SCOPED_TRACE(beat);
        const auto from = samples.begin() + beat * sample_rate;
        // The note lasts 0.11 seconds, so the start of each beat sounds and its second half is
        // silent.
        EXPECT_GT(measure(std::vector<float>(from, from + sample_rate / 20)).peak, 0.5);
        EXPECT_EQ(measure(std::vector<float>(from + sample_rate / 2, from + sample_rate)).peak, 0.0);
    }
}

// Starts at the highest byte and shifts the value up before adding the next lower one: the bytes
// 0x44 0xAC give 0xAC44, which is 44100. The size is at most 4, and the caller makes sure that the
// bytes are there.
std::uint32_t read_le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

TEST(WavFile, IsSixteenBitMonoPcmAtTheGameRate) {
    const std::vector<float> samples = render(one_note_cue);
    const std::vector<std::uint8_t> wav = encode_wav(samples);
    // A header of 44 bytes, then two bytes a sample. This is an ASSERT because the reads below use
    // fixed offsets into the file.
    ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size counts what follows it, so it leaves out the first 8 bytes.
    EXPECT_EQ(read_le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(read_le(wav, 20, 2), 1u);       // PCM
    EXPECT_EQ(read_le(wav, 22, 2), 1u);       // mono
    EXPECT_EQ(read_le(wav, 24, 4), 44100u);   // rate
    EXPECT_EQ(read_le(wav, 28, 4), 88200u);   // bytes per second
    EXPECT_EQ(read_le(wav, 34, 2), 16u);      // bits
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(read_le(wav, 40, 4), 2 * samples.size());

    int peak = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast to 16 bits brings the sign back before abs: the bytes FF FF read as 65535 but
        // stand for -1.
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(read_le(wav, 44 + 2 * i, 2)))));
    }
    // A peak of 0.5 at full scale 32767 is 16383.5, so the rounding may go either way.
    EXPECT_NEAR(peak, 16384, 2);
}

TEST(WavFile, ClampsRatherThanWrapsOutOfRangeSamples) {
    const std::vector<std::uint8_t> wav = encode_wav({1.5f, -1.5f});
    // Wrapping would turn 1.5 * 32767 = 49150 into -16386, a loud crack in place of a flat top.
    EXPECT_EQ(static_cast<std::int16_t>(read_le(wav, 44, 2)), 32767);
    // The scale is the same on both sides, so the lowest value is -32767 and not -32768.
    EXPECT_EQ(static_cast<std::int16_t>(read_le(wav, 46, 2)), -32767);
}

}  // namespace
}  // namespace sprinkle::tools

namespace sprinkle::tools {
namespace {

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

// Goes through a temporary file because ov_fopen takes a path. If libvorbis cannot open it, the
// failure is recorded and the result has no samples, which the size checks in the tests then stop
// on.
Decoded decode_ogg(const std::vector<std::uint8_t>& bytes) {
    testing::TempFolder folder;
    const auto file = folder.path() / "sound.ogg";
    write_file_atomically(file, bytes);
    Decoded out;
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        ADD_FAILURE() << "libvorbis cannot read what the encoder wrote";
        return out;
    }
    // A link number of -1 asks for the stream being read at the moment.
    out.rate = ov_info(&vorbis, -1)->rate;
    out.channels = ov_info(&vorbis, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // A call may give fewer samples than the 4096 asked for, so the loop goes on until 0 at
        // the end or a negative error code. An error in mid-stream therefore shows up as too few
        // samples.
        const long n = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (n <= 0) break;
        // The buffer belongs to the decoder and is overwritten by the next read, so it is copied
        // at once. Only the first channel is taken; the test checks separately that there is just
        // one.
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    // Frees the decoder's state and closes the file that ov_fopen opened.
    ov_clear(&vorbis);
    return out;
}

TEST(OggVorbisFile, KeepsEverySampleAtTheGameRateAndSoundsTheSame) {
    // Tones: a waveform compared sample by sample says something only where there is one to
    // keep (noise comes back as other noise of the same colour, as it should).
    const char* cases[] = {one_note_cue, R"({"kind": "cue", "level": 0.8, "layers": [
        {"wave": "triangle", "note": "C4", "length": 1.0},
        {"wave": "sine", "note": "E5", "length": 0.8, "start": 0.2, "gain": 0.5}]})"};
    for (const char* sound : cases) {
        SCOPED_TRACE(sound);
        const std::vector<float> samples = render(sound);
        const std::vector<std::uint8_t> ogg = encode_ogg_vorbis(samples);
        EXPECT_LT(ogg.size() * 4, encode_wav(samples).size()) << "a quarter of the WAV at most";

        const Decoded back = decode_ogg(ogg);
        EXPECT_EQ(back.rate, static_cast<long>(sample_rate));
        EXPECT_EQ(back.channels, 1);
        ASSERT_EQ(back.samples.size(), samples.size()) << "not a sample more or less: music loops stay exact";
        // Sums the energy of the sound and of the difference; the square root of their ratio is
        // the error's level relative to the sound. The division is sound because a silent
        // description throws when rendered and never gets this far.
        double signal = 0, error = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            signal += static_cast<double>(samples[i]) * samples[i];
            error += std::pow(static_cast<double>(back.samples[i]) - samples[i], 2);
        }
        // Vorbis shapes its error under what the ear hears; a plain sum of it stays far below
        // the sound (here under a twentieth of its level), where a wrong rate, a shift or a
        // clipped stream would be of the sound's own size.
        EXPECT_LT(std::sqrt(error / signal), 0.05);
    }
}

TEST(OggVorbisFile, ClampsOutOfRangeSamplesLikeTheWav) {
    // A tenth of a second held at three times full scale. Clamped, it comes back near 1; passed on
    // unclamped, it would come back near 3.
    const std::vector<float> loud(4410, 3.0f);
    const Decoded back = decode_ogg(encode_ogg_vorbis(loud));
    ASSERT_EQ(back.samples.size(), loud.size());
    // Leaves out 1000 samples at each end, where the sudden start and stop can make the lossy
    // codec overshoot. The size check above guarantees that 2410 samples remain between them.
    const auto peak = *std::max_element(back.samples.begin() + 1000, back.samples.end() - 1000);
    EXPECT_NEAR(peak, 1.0f, 0.1f);
}

}  // namespace
}  // namespace sprinkle::tools
