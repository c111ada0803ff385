#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace sprinkle::tools {

inline constexpr int sample_rate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, WhiteNoise, PinkNoise };
enum class Curve { Linear, Exponential };
enum class FilterType { LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.005;  // seconds, linear rise to full level
    double decay = 0.0;     // seconds to fall to the sustain level
    double sustain = 1.0;   // level held until the gate closes
    double release = 0.05;  // seconds from gate end to silence
};

// Frequency glide over `time` seconds (0: over the whole gate). In a cue the values are Hz; in
// an instrument they are multiples of the played note's frequency.
struct Sweep {
    double from = 440.0;
    double to = 440.0;
    double time = 0.0;
    Curve curve = Curve::Exponential;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones, up and down
    double delay = 0.0;  // seconds of steady pitch before it starts
};

// A resonant two-pole filter whose cutoff may glide from `cutoff` to `cutoff_to`.
struct Filter {
    FilterType type = FilterType::LowPass;
    double cutoff = 1000.0;
    double cutoff_to = 1000.0;
    double q = 0.7071;
    double time = 0.0;  // seconds of glide (0: over the whole gate)
};

struct Layer {
    Wave wave = Wave::Sine;
    double gain = 1.0;
    double start = 0.0;        // seconds after the cue starts (cues only)
    double length = 0.0;       // gate in seconds; in an instrument 0 means "as long as the note"
    double duty = 0.5;         // square waves only
    Envelope envelope;
    Sweep pitch;
    Vibrato vibrato;
    std::vector<Filter> filters;
};

struct Cue {
    std::vector<Layer> layers;
    double tail = 0.0;  // extra silence at the end, seconds
};

struct Instrument {
    std::vector<Layer> layers;
};

// One step of a voice: a note, a chord, or a rest (no frequencies).
struct NoteStep {
    std::vector<double> frequencies;
    double beats = 1.0;
};

struct Voice {
    std::string instrument;
    double gain = 1.0;
    double legato = 0.9;  // share of each step the gate stays open
    std::vector<NoteStep> steps;
};

// Rendered as exactly `beats` beats; each voice repeats to fill them and tails that ring past
// the end wrap round to the start, so the file loops without a seam.
struct Music {
    double tempo = 100.0;  // beats per minute
    double beats = 16.0;
    std::map<std::string, Instrument> instruments;
    std::vector<Voice> voices;
};

struct SoundDescription {
    double level = 0.8;  // peak of the rendered clip, as a fraction of full scale
    std::uint64_t seed = 1;
    std::variant<Cue, Music> body;
};

// Throws DescriptionError with the JSON path of the bad value.
SoundDescription parse_sound_description(const nlohmann::json& document);

// Reads and checks a description file; throws ToolError "file: /path: what is wrong".
SoundDescription load_sound_description(const std::filesystem::path& file);

// "A4" is 440 Hz; sharps "C#5", flats "Db5", octaves -1 to 9. Throws std::invalid_argument.
double note_frequency(const std::string& name);

}  // namespace sprinkle::tools
