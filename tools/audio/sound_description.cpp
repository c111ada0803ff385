/*
 * Turns a JSON sound description into typed structures for a cue or a music loop, checking keys
 * and ranges on the way. Loading reads and parses the text, then "kind" decides whether the root
 * goes to parse_cue or parse_music. Both reach parse_layer, where LayerUse selects the permitted
 * keys and the unit of pitch. Instruments are parsed before voices, because a voice is checked
 * against them. JsonNode supplies the place of an error and the loader adds the file name.
 */
#include "sound_description.h"

#include <cmath>
#include <cctype>

#include "../common/atomic_file.h"
#include "json_reader.h"

namespace sprinkle::tools {
namespace {

// Longest clips we agree to render: a typo in a length should fail, not fill the disk.
constexpr double longest_cue_seconds = 30.0;
constexpr double longest_loop_seconds = 180.0;

// A string is read as a note name and a number as Hz, so "A4" and 440 give the same result. The
// exception from note_frequency has no path, so it is raised again through the node.
double frequency_value(const JsonNode& node) {
    if (node.value().is_string()) {
        try {
            return note_frequency(node.string());
        } catch (const std::invalid_argument& e) {
            node.fail(e.what());
        }
    }
    return node.number(1.0, 20000.0);
}

// The fallbacks are Envelope's own initial values, so a missing key leaves that field as it was.
Envelope parse_envelope(const JsonNode& node) {
    node.expect_object({"attack", "decay", "sustain", "release"});
    Envelope envelope;
    envelope.attack = node.number("attack", envelope.attack, 0.0, 10.0);
    envelope.decay = node.number("decay", envelope.decay, 0.0, 10.0);
    envelope.sustain = node.number("sustain", envelope.sustain, 0.0, 1.0);
    envelope.release = node.number("release", envelope.release, 0.0, 10.0);
    return envelope;
}

// Once a vibrato is given, rate and depth are required; only the delay may be left out.
Vibrato parse_vibrato(const JsonNode& node) {
    node.expect_object({"rate", "depth", "delay"});
    Vibrato vibrato;
    vibrato.rate = node.at("rate").number(0.0, 50.0);
    vibrato.depth = node.at("depth").number(0.0, 12.0);
    vibrato.delay = node.number("delay", 0.0, 0.0, 10.0);
    return vibrato;
}

Filter parse_filter(const JsonNode& node) {
    node.expect_object({"type", "cutoff", "to", "q", "time"});
    Filter filter;
    // The cast relies on these names standing in the same order as the FilterType enumerators.
    filter.type = static_cast<FilterType>(node.at("type").choice({"lowpass", "highpass", "bandpass"}));
    filter.cutoff = node.at("cutoff").number(10.0, 20000.0);
    // Without "to" the filter ends at the cutoff it started with.
    filter.cutoff_to = node.number("to", filter.cutoff, 10.0, 20000.0);
    filter.q = node.number("q", filter.q, 0.1, 30.0);
    filter.time = node.number("time", 0.0, 0.0, 30.0);
    return filter;
}

// With `in_hz` the ends are frequencies or note names; otherwise they are plain multiples from
// 0.01 to 100, where 2 means an octave up. Without "curve" the Sweep keeps its initial curve.
Sweep parse_sweep(const JsonNode& node, bool in_hz) {
    node.expect_object({"from", "to", "time", "curve"});
    const auto value = [in_hz](const JsonNode& v) { return in_hz ? frequency_value(v) : v.number(0.01, 100.0); };
    Sweep sweep;
    sweep.from = value(node.at("from"));
    sweep.to = value(node.at("to"));
    sweep.time = node.number("time", 0.0, 0.0, 30.0);
    if (node.has("curve")) {
        sweep.curve = static_cast<Curve>(node.at("curve").choice({"linear", "exponential"}));
    }
    return sweep;
}

enum class LayerUse { Cue, Instrument };

// Pitch keys: a cue names Hz or notes ("frequency", "note", "pitch"); an instrument names
// multiples of the played note ("ratio", "pitch").
void parse_layer_pitch(const JsonNode& node, LayerUse use, Layer& layer) {
    // Relies on layer.wave being set already, so parse_layer has to read "wave" before calling
    // this.
    const bool noise = layer.wave == Wave::WhiteNoise || layer.wave == Wave::PinkNoise;
    const char* keys[] = {"frequency", "note", "pitch", "ratio"};
    int given = 0;
    for (const char* key : keys) {
        // Counting the keys makes two competing pitches an error instead of letting one quietly
        // win.
        given += node.has(key) ? 1 : 0;
    }
    if (noise) {
        if (given > 0) {
            node.at("wave").fail("noise has no pitch: drop the pitch keys or use an oscillator wave");
        }
        return;
    }
    if (given > 1) {
        node.fail("give only one of frequency, note, pitch" + std::string(use == LayerUse::Instrument ? ", ratio" : ""));
    }
    if (use == LayerUse::Cue) {
        if (node.has("pitch")) {
            layer.pitch = parse_sweep(node.at("pitch"), true);
        } else if (node.has("frequency") || node.has("note")) {
            const double hz = frequency_value(node.at(node.has("note") ? "note" : "frequency"));
            // A fixed pitch is stored as a sweep with equal ends and no duration, so both forms
            // share one field.
            layer.pitch = Sweep{hz, hz, 0.0, Curve::Exponential};
        } else {
            node.fail("an oscillator layer needs a \"frequency\", \"note\" or \"pitch\"");
        }
        return;
    }
    if (node.has("pitch")) {
        layer.pitch = parse_sweep(node.at("pitch"), false);
    } else {
        // An instrument layer may omit its pitch, unlike a cue layer: the ratio of 1 then means
        // the played note itself.
        const double ratio = node.number("ratio", 1.0, 0.01, 100.0);
        layer.pitch = Sweep{ratio, ratio, 0.0, Curve::Exponential};
    }
}

Layer parse_layer(const JsonNode& node, LayerUse use) {
    if (use == LayerUse::Cue) {
        node.expect_object({"wave", "gain", "start", "length", "duty", "envelope", "frequency", "note", "pitch",
                            "vibrato", "filters"});
    } else {
        node.expect_object({"wave", "gain", "length", "duty", "envelope", "ratio", "pitch", "vibrato", "filters"});
    }
    Layer layer;
    // The names must keep the order of the Wave enumerators, since the index is cast directly.
    layer.wave = static_cast<Wave>(node.at("wave").choice({"sine", "square", "triangle", "saw", "white", "pink"}));
    layer.gain = node.number("gain", 1.0, 0.0, 10.0);
    layer.duty = node.number("duty", 0.5, 0.01, 0.99);
    if (use == LayerUse::Cue) {
        layer.start = node.number("start", 0.0, 0.0, longest_cue_seconds);
        // A cue layer must state its length, while an instrument layer may leave it out and gets
        // 0.
        layer.length = node.at("length").number(0.0, longest_cue_seconds);
    } else {
        layer.length = node.number("length", 0.0, 0.0, longest_cue_seconds);
    }
    if (node.has("envelope")) {
        layer.envelope = parse_envelope(node.at("envelope"));
    }
    parse_layer_pitch(node, use, layer);
    if (node.has("vibrato")) {
        layer.vibrato = parse_vibrato(node.at("vibrato"));
    }
    if (node.has("filters")) {
        for (const JsonNode& filter : node.at("filters").items()) {
            layer.filters.push_back(parse_filter(filter));
        }
    }
    // Each part is within its own limit, but the sum may not be: start 20, length 8 and release 3
    // end at 31 s. It has to follow the envelope parsing, because the release counts too.
    if (use == LayerUse::Cue && layer.start + layer.length + layer.envelope.release > longest_cue_seconds) {
        node.fail("the layer ends after " + std::to_string(longest_cue_seconds) + " s; cues are short");
    }
    return layer;
}

Cue parse_cue(const JsonNode& root) {
    // "kind", "level" and "seed" are read by parse_sound_description but sit in the same object,
    // so they must be allowed here.
    root.expect_object({"kind", "level", "seed", "layers", "tail"});
    Cue cue;
    for (const JsonNode& layer : root.at("layers").items()) {
        cue.layers.push_back(parse_layer(layer, LayerUse::Cue));
    }
    cue.tail = root.number("tail", 0.0, 0.0, 5.0);
    return cue;
}

// "C5:1", chords "C4+E4+G4:2", rests "r:0.5" (or "-:0.5").
NoteStep parse_step(const JsonNode& node, int transpose) {
    const std::string text = node.string();
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        node.fail("a note step is \"NOTE:BEATS\" (e.g. \"C5:1\", \"C4+E4:2\", \"r:0.5\"), not \"" + text + "\"");
    }
    NoteStep step;
    try {
        std::size_t used = 0;
        step.beats = std::stod(text.substr(colon + 1), &used);
        // std::stod stops at the first character it cannot use, so `used` exposes leftovers: "1x"
        // uses one of two characters. The negated comparison also rejects "nan". The exception
        // thrown here only leads to the shared message below.
        if (used != text.size() - colon - 1 || !(step.beats > 0.0) || step.beats > 64.0) {
            throw std::invalid_argument("beats");
        }
    } catch (const std::exception&) {
        node.fail("\"" + text + "\": the beats after ':' must be a number above 0 and at most 64");
    }
    const std::string notes = text.substr(0, colon);
    // A rest is a step that has beats but no frequencies.
    if (notes == "r" || notes == "-") {
        return step;
    }
    // Twelve semitones double the frequency: transpose 12 gives a factor of 2 and -12 gives 0.5.
    const double shift = std::pow(2.0, transpose / 12.0);
    std::size_t begin = 0;
    for (;;) {
        // For "C4+E4+G4" `begin` moves from 0 to 3 to 6, and the last name runs to the end. A
        // stray '+' leaves an empty name, which note_frequency refuses.
        const std::size_t plus = notes.find('+', begin);
        const std::string name = notes.substr(begin, plus == std::string::npos ? std::string::npos : plus - begin);
        try {
            step.frequencies.push_back(note_frequency(name) * shift);
        } catch (const std::invalid_argument& e) {
            node.fail("\"" + text + "\": " + e.what());
        }
        if (plus == std::string::npos) {
            break;
        }
        begin = plus + 1;
    }
    return step;
}

// Needs music.instruments and music.beats filled in already, as both are checked against here.
Voice parse_voice(const JsonNode& node, const Music& music) {
    node.expect_object({"instrument", "gain", "legato", "transpose", "notes"});
    Voice voice;
    const JsonNode instrument = node.at("instrument");
    voice.instrument = instrument.string();
    if (!music.instruments.contains(voice.instrument)) {
        instrument.fail("no instrument \"" + voice.instrument + "\" in \"instruments\"");
    }
    voice.gain = node.number("gain", 1.0, 0.0, 10.0);
    voice.legato = node.number("legato", 0.9, 0.01, 1.0);
    const double transpose = node.number("transpose", 0.0, -48.0, 48.0);
    // Read as a double so that 1.5 can be refused instead of cut to 1. The default of 0 is whole,
    // so the key is present whenever the error asks for it.
    if (transpose != std::floor(transpose)) {
        node.at("transpose").fail("must be a whole number of semitones");
    }
    const JsonNode notes = node.at("notes");
    double total = 0.0;
    for (const JsonNode& step : notes.items()) {
        voice.steps.push_back(parse_step(step, static_cast<int>(transpose)));
        total += voice.steps.back().beats;
    }
    // `total` is above zero, since items() refuses an empty array and parse_step refuses beats of
    // 0 or less. In a loop of 16 beats, notes lasting 4 repeat 4 times and pass, while 6 (2.67
    // times) and 32 (half a time) fail. The tolerance absorbs rounding in sums of decimal beats.
    const double repeats = music.beats / total;
    if (repeats < 0.999999 || std::abs(repeats - std::round(repeats)) > 1e-6) {
        notes.fail("the notes last " + std::to_string(total) + " beats, which does not fill the loop of " +
                   std::to_string(music.beats) + " beats a whole number of times");
    }
    return voice;
}

Music parse_music(const JsonNode& root) {
    root.expect_object({"kind", "level", "seed", "tempo", "beats", "instruments", "voices"});
    Music music;
    music.tempo = root.at("tempo").number(20.0, 400.0);
    music.beats = root.at("beats").number(1.0, 1024.0);
    // Beats and tempo are each in range but can still multiply to a long loop: 240 beats last 120
    // s at tempo 120, but 240 s at tempo 60.
    if (music.beats * 60.0 / music.tempo > longest_loop_seconds) {
        root.at("beats").fail("the loop would last over " + std::to_string(longest_loop_seconds) + " s");
    }
    const JsonNode instruments = root.at("instruments");
    // members() skips "comment", so an instrument of that name would not be found by a voice.
    for (const auto& [name, node] : instruments.members()) {
        node.expect_object({"layers"});
        Instrument instrument;
        for (const JsonNode& layer : node.at("layers").items()) {
            instrument.layers.push_back(parse_layer(layer, LayerUse::Instrument));
        }
        music.instruments.emplace(name, std::move(instrument));
    }
    for (const JsonNode& voice : root.at("voices").items()) {
        music.voices.push_back(parse_voice(voice, music));
    }
    return music;
}

}  // namespace

// Goes through the MIDI note number, where A4 is 69 and 440 Hz: "A4" gives (4 + 1) * 12 + 9 = 69,
// and "C5" gives 72, about 523.25 Hz.
double note_frequency(const std::string& name) {
    const auto fail = [&name]() -> double {
        throw std::invalid_argument("\"" + name + "\" is not a note name like \"C5\", \"F#4\" or \"Bb3\"");
    };
    if (name.empty()) {
        return fail();
    }
    // Octaves start at C, so A and B sit at the top of the octave with 9 and 11.
    static constexpr int semitone_of_letter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return fail();
    }
    int semitone = semitone_of_letter[letter - 'A'];
    std::size_t at = 1;
    // The letter may be in either case, but a flat is a lower-case 'b' in second place, so "bb3"
    // is B flat. An accidental may cross the octave: "B#4" gives 72, the same as C5, and "Cb4"
    // gives 59, the same as B3.
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    const std::string octave = name.substr(at);
    const bool one_digit = octave.size() == 1 && std::isdigit(static_cast<unsigned char>(octave[0]));
    // Only one digit or "-1" gets past this, so std::stoi below has a valid number to read.
    if (!one_digit && octave != "-1") {
        return fail();
    }
    const int midi = (std::stoi(octave) + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDescription parse_sound_description(const nlohmann::json& document) {
    const JsonNode root(document, "");
    // Checked first so that an array or a bare value gets this message and not one about a missing
    // "kind".
    if (!document.is_object()) {
        root.fail("a sound description is a JSON object");
    }
    SoundDescription sound;
    const std::size_t kind = root.at("kind").choice({"cue", "music"});
    sound.level = root.number("level", sound.level, 0.01, 1.0);
    if (root.has("seed")) {
        const JsonNode seed = root.at("seed");
        // Accepts only non-negative integers, so -1 and 3.0 are refused. Reading the integer
        // directly keeps large 64-bit seeds exact, which a double could not.
        if (!seed.value().is_number_unsigned()) {
            seed.fail("must be a whole number >= 0");
        }
        sound.seed = seed.value().get<std::uint64_t>();
    }
    // 0 is the position of "cue" in the choice above.
    if (kind == 0) {
        sound.body = parse_cue(root);
    } else {
        sound.body = parse_music(root);
    }
    return sound;
}

SoundDescription load_sound_description(const std::filesystem::path& file) {
    const std::string text = read_text_file(file);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ToolError(file.string() + ": not valid JSON: " + e.what());
    }
    try {
        // `document` stays alive for the whole call, as the nodes inside point into it. A failure
        // reads like "pop.json: /layers/0/gain: must be a number from 0 to 10, not 12".
        return parse_sound_description(document);
    } catch (const DescriptionError& e) {
        throw ToolError(file.string() + ": " + e.path() + ": " + e.what());
    }
}

}  // namespace sprinkle::tools
