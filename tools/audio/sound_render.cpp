/*
 * Turns a sound description into mono float samples and packs such samples into WAV or Ogg Vorbis
 * bytes in memory. Cues and music take separate paths, but both render one layer at a time and add
 * the results into a shared buffer at sample offsets. The finished mix is measured and scaled as a
 * whole, so layer and voice gains only set the balance between parts. Each encoder takes the
 * samples as they are and clamps them itself, so the two can run in either order or alone.
 */
#include "sound_render.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "../common/atomic_file.h"
#include "synth.h"

namespace sprinkle::tools {
namespace {

// Folds the indices into the seed one after another, so their order matters and each combination
// gets its own repeatable noise. Changing this arithmetic changes the noise in existing sounds.
std::uint64_t mix_seed(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
    std::uint64_t h = seed ^ 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t part : {a, b, c}) {
        h ^= part + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

// Rounds to the nearest sample: 0.5 s gives 22050. Seconds must not be negative, as the result is
// unsigned.
std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * sample_rate));
}

std::vector<float> render_cue(const Cue& cue, std::uint64_t seed) {
    // The clip lasts until the latest layer has released: start 0.1, length 0.2 and release 0.05
    // end at 0.35 s, or 15435 samples before any tail.
    double end = 0.0;
    for (const Layer& layer : cue.layers) {
        end = std::max(end, layer.start + layer.length + layer.envelope.release);
    }
    std::vector<float> mix(samples_for(end + cue.tail), 0.0f);
    for (std::size_t i = 0; i < cue.layers.size(); ++i) {
        const Layer& layer = cue.layers[i];
        const std::vector<float> sound = render_layer(layer, layer.length, 1.0, mix_seed(seed, i));
        const std::size_t offset = samples_for(layer.start);
        // The start is rounded separately from the total, so a layer can reach past the computed
        // end; growing the mix keeps the writes below in bounds.
        if (mix.size() < offset + sound.size()) {
            mix.resize(offset + sound.size(), 0.0f);
        }
        for (std::size_t s = 0; s < sound.size(); ++s) {
            mix[offset + s] += sound[s];
        }
    }
    return mix;
}

// Each note is rendered on its own and added at its place in the loop; whatever rings on past
// the loop's end is added at the start instead, which is what the player hears when it loops.
std::vector<float> render_music(const Music& music, std::uint64_t seed) {
    const double seconds_per_beat = 60.0 / music.tempo;
    // At least one sample, because the wrap below divides by the loop's size. 16 beats at tempo
    // 100 are 9.6 s, or 423360 samples.
    std::vector<float> loop(std::max<std::size_t>(1, samples_for(music.beats * seconds_per_beat)), 0.0f);

    for (std::size_t v = 0; v < music.voices.size(); ++v) {
        const Voice& voice = music.voices[v];
        const Instrument& instrument = music.instruments.at(voice.instrument);
        double beat = 0.0;
        // Counts notes across chords and repeats of the voice, so a repeated noise hit gets a
        // fresh seed instead of sounding identical.
        std::uint64_t hit = 0;
        // The small tolerance stops rounding in the summed beats from starting one pass too many.
        // The test comes between passes, so a started pass is always finished, and the steps must
        // add up to more than zero beats for the loop to end.
        while (beat < music.beats - 1e-9) {
            for (const NoteStep& step : voice.steps) {
                // One beat at tempo 100 with legato 0.9 gives a gate of 0.6 * 0.9 = 0.54 s.
                const double note_gate = step.beats * seconds_per_beat * voice.legato;
                const std::size_t offset = samples_for(beat * seconds_per_beat);
                for (const double frequency : step.frequencies) {
                    for (std::size_t l = 0; l < instrument.layers.size(); ++l) {
                        const Layer& layer = instrument.layers[l];
                        const double gate = layer.length > 0.0 ? layer.length : note_gate;
                        const std::vector<float> sound =
                            render_layer(layer, gate, frequency, mix_seed(seed, v, hit, l));
                        for (std::size_t s = 0; s < sound.size(); ++s) {
                            // With a loop of 1000 samples, sample 150 of a note at offset 900
                            // lands on 50. The modulo also copes with sounds longer than the whole
                            // loop.
                            loop[(offset + s) % loop.size()] += static_cast<float>(sound[s] * voice.gain);
                        }
                    }
                    ++hit;
                }
                // Rests advance the beat too; the notes of a chord share one offset because it
                // moves only here.
                beat += step.beats;
            }
        }
    }
    return loop;
}

// Shifting makes the byte order independent of the host: 44100 in four bytes is 44 AC 00 00 in
// hex.
void write_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

std::vector<float> render_sound(const SoundDescription& sound) {
    std::vector<float> samples = std::holds_alternative<Cue>(sound.body)
                                     ? render_cue(std::get<Cue>(sound.body), sound.seed)
                                     : render_music(std::get<Music>(sound.body), sound.seed);
    const SoundStats stats = measure(samples);
    // Guards the division below. An empty clip also ends here, since its peak is 0.
    if (!(stats.peak > 1e-9)) {
        throw ToolError("the description renders silence (are all gains 0?)");
    }
    // Works both ways: at level 0.8, a peak of 1.6 is halved and a peak of 0.2 is raised fourfold.
    const double scale = sound.level / stats.peak;
    for (float& sample : samples) {
        sample = static_cast<float>(sample * scale);
    }
    return samples;
}

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples) {
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bits = 16;
    constexpr std::uint32_t block = channels * bits / 8;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * block);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    const auto tag = [&out](const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(text[i]));
        }
    };
    tag("RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    write_le(out, 36 + data_bytes, 4);
    tag("WAVE");
    tag("fmt ");
    write_le(out, 16, 4);
    write_le(out, 1, 2);  // integer PCM
    write_le(out, channels, 2);
    write_le(out, sample_rate, 4);
    write_le(out, sample_rate * block, 4);
    write_le(out, block, 2);
    write_le(out, bits, 2);
    tag("data");
    write_le(out, data_bytes, 4);
    for (const float sample : samples) {
        // Scaling by 32767 keeps both signs symmetric, so -32768 is never produced; 0.5 becomes
        // 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0));
        write_le(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

namespace {

// Copies the bytes at once, because the page points into memory that the stream reuses.
void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's encoder state, released in the order it wants.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; until then the destructor must leave those
    // three alone.
    bool analysing = false;

    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The C structs hold raw pointers, so a copy would release the same memory twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Hands every finished packet to the stream, and every full page to `out`.
    void drain(std::vector<std::uint8_t>& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet passed here, the result goes through the bitrate manager, which hands
            // out the packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append_page(out, page);
            }
        }
    }
};

}  // namespace

std::vector<std::uint8_t> encode_ogg_vorbis(const std::vector<float>& samples) {
    VorbisEncoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sample_rate, vorbis_quality) != 0) {
        throw ToolError("the Vorbis encoder refused mono at " + std::to_string(sample_rate) + " Hz");
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);  // one stream a file: its serial number need not vary
    e.analysing = true;

    std::vector<std::uint8_t> out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    // Decoders expect the three headers in exactly this order, ahead of any audio.
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) append_page(out, page);  // audio starts on a page of its own

    constexpr std::size_t chunk = 4096;
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        const std::size_t n = std::min(chunk, samples.size() - at);
        // Ask for the buffer anew for each chunk; 10000 samples go in as 4096, 4096 and 1808.
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        e.drain(out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end: the last page carries the exact sample count
    // The end mark releases blocks the encoder was still holding back, so one more drain is needed
    // before the flush.
    e.drain(out);
    while (ogg_stream_flush(&e.stream, &page) != 0) append_page(out, page);
    return out;
}

// Samples 0.6 and -0.8 give a peak of 0.8 and an rms of about 0.707; an empty clip gives zeros
// throughout.
SoundStats measure(const std::vector<float>& samples) {
    SoundStats stats;
    double sum_of_squares = 0.0;
    for (const float sample : samples) {
        stats.peak = std::max(stats.peak, std::abs(static_cast<double>(sample)));
        sum_of_squares += static_cast<double>(sample) * sample;
    }
    stats.seconds = static_cast<double>(samples.size()) / sample_rate;
    stats.rms = samples.empty() ? 0.0 : std::sqrt(sum_of_squares / static_cast<double>(samples.size()));
    return stats;
}

}  // namespace sprinkle::tools
