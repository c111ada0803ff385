/*
 * Synthesises one layer sample by sample: an oscillator or noise source, then the layer's filters
 * in series, then gain and envelope. render_layer drives the loop and works out pitch, cutoff and
 * level from the time since the layer began. The phase, the noise generator and the filter
 * memories carry over from one sample to the next, so samples must be produced in sequence. All of
 * them are created anew in each call, so notes share no state and may be rendered in any order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sprinkle::tools {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// Level reached before the gate closes: attack rises linearly, decay eases into the sustain.
double held_level(const Envelope& envelope, double t) {
    // With a zero attack this test fails for t >= 0, so the division is never reached; the decay
    // test below works the same way.
    if (t < envelope.attack) {
        return t / envelope.attack;
    }
    const double after_attack = t - envelope.attack;
    if (after_attack < envelope.decay) {
        const double rest = 1.0 - after_attack / envelope.decay;
        // The squared remainder makes the fall fast at first and gentle near the sustain. With
        // sustain 0.5, halfway through the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
        return envelope.sustain + (1.0 - envelope.sustain) * rest * rest;
    }
    return envelope.sustain;
}

// A small deterministic generator (splitmix64): the same seed gives the same noise on every
// machine and library, which std::uniform_real_distribution does not promise.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    double white() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // Keeps the top 53 bits, as many as a double holds exactly, and maps them to [-1, 1).
        return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

    // Paul Kellet's economy filter: close to -3 dB per octave across the audible band.
    double pink() {
        const double w = white();
        b0_ = 0.99886 * b0_ + w * 0.0555179;
        b1_ = 0.99332 * b1_ + w * 0.0750759;
        b2_ = 0.96900 * b2_ + w * 0.1538520;
        b3_ = 0.86650 * b3_ + w * 0.3104856;
        b4_ = 0.55000 * b4_ + w * 0.5329522;
        b5_ = -0.7616 * b5_ - w * 0.0168980;
        // b6_ still holds the share of the previous white sample here, so it must be updated after
        // this sum, not before.
        const double out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
        b6_ = w * 0.115926;
        return out * 0.11;
    }

private:
    std::uint64_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

// Band-limited step correction, so square and saw waves do not alias into a harsh buzz.
double poly_blep(double phase, double step) {
    // The correction acts only within one sample on either side of the wrap, where step is the
    // phase advance per sample. With step 0.01, phase 0.005 gives -0.25 and phase 0.995 gives
    // +0.25. A step of 0 matches neither branch, so nothing is divided by it.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(two_pi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - poly_blep(phase, step);
        case Wave::Square: {
            // Phase measured from the falling edge, so the same correction can be applied there
            // with the opposite sign. Adding 1 first keeps the value from going negative, since
            // fmod would preserve the sign.
            const double shifted = std::fmod(phase + 1.0 - duty, 1.0);
            const double naive = phase < duty ? 1.0 : -1.0;
            // Re-centred so a narrow pulse has no DC offset.
            return naive + poly_blep(phase, step) - poly_blep(shifted, step) - (2.0 * duty - 1.0);
        }
        case Wave::WhiteNoise:
        case Wave::PinkNoise:
            break;
    }
    // Noise has no phase; render_layer draws it from Noise and does not come here for it.
    return 0.0;
}

// Clamping u holds the end value once the glide is over, for instance during the release. An
// exponential glide covers equal ratios in equal times: 440 to 880 is about 622 halfway, where a
// linear one is at 660. It needs both ends above zero, so other values fall back to linear.
double glide(double from, double to, double u, Curve curve) {
    u = std::clamp(u, 0.0, 1.0);
    if (curve == Curve::Linear || from <= 0.0 || to <= 0.0) {
        return from + (to - from) * u;
    }
    return from * std::pow(to / from, u);
}

// Direct form I biquad with the usual cookbook coefficients, recomputed while the cutoff glides.
class Biquad {
public:
    explicit Biquad(const Filter& filter) : filter_(filter) {}

    double process(double x, double cutoff) {
        // Coefficients cost a sine and a cosine, so a steady cutoff computes them just once.
        // last_cutoff_ starts at -1, which no positive cutoff equals, so the first sample sets
        // them.
        if (cutoff != last_cutoff_) {
            set_cutoff(cutoff);
        }
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value moves first; in the reverse order both slots would end up holding the
        // newest sample.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void set_cutoff(double cutoff) {
        last_cutoff_ = cutoff;
        // Caps the cutoff at 19845 Hz, short of half the sample rate, where the filter would
        // degenerate.
        const double w0 = two_pi * std::min(cutoff, 0.45 * sample_rate) / sample_rate;
        const double alpha = std::sin(w0) / (2.0 * filter_.q);
        const double cosw = std::cos(w0);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (filter_.type) {
            case FilterType::LowPass:
                b0 = (1.0 - cosw) / 2.0;
                b1 = 1.0 - cosw;
                b2 = b0;
                break;
            case FilterType::HighPass:
                b0 = (1.0 + cosw) / 2.0;
                b1 = -(1.0 + cosw);
                b2 = b0;
                break;
            case FilterType::BandPass:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
        }
        // Dividing everything by a0 here spares process a division per sample.
        const double a0 = 1.0 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * cosw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    Filter filter_;
    double last_cutoff_ = -1.0;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

double envelope_level(const Envelope& envelope, double gate, double t) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held_level(envelope, t);
    }
    const double since_release = t - gate;
    if (since_release >= envelope.release) {
        return 0.0;
    }
    // Quadratic fade: reaches silence exactly, with no step at the end.
    const double rest = 1.0 - since_release / envelope.release;
    // Starts from the level actually reached when the gate closed, so a note shorter than its
    // attack does not jump: attack 0.1 s and gate 0.05 s release from 0.5.
    return held_level(envelope, gate) * rest * rest;
}

std::vector<float> render_layer(const Layer& layer, double gate, double pitch_scale, std::uint64_t seed) {
    const double seconds = gate + layer.envelope.release;
    const auto count = static_cast<std::size_t>(std::ceil(seconds * sample_rate));
    std::vector<float> out(count, 0.0f);

    Noise noise(seed);
    std::vector<Biquad> filters;
    for (const Filter& filter : layer.filters) {
        filters.emplace_back(filter);
    }
    // The tiny floor avoids 0 / 0 at the first sample when the gate is 0.
    const double sweep_time = layer.pitch.time > 0.0 ? layer.pitch.time : std::max(gate, 1e-9);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double frequency = pitch_scale * glide(layer.pitch.from, layer.pitch.to, t / sweep_time, layer.pitch.curve);
        if (layer.vibrato.rate > 0.0 && t > layer.vibrato.delay) {
            // Time counts from the end of the delay, so the sine starts at 0 and the pitch does
            // not jump. A depth of 1 moves the frequency by a factor of at most about 1.059.
            const double wobble = std::sin(two_pi * layer.vibrato.rate * (t - layer.vibrato.delay));
            frequency *= std::pow(2.0, layer.vibrato.depth * wobble / 12.0);
        }
        const double step = std::min(frequency / sample_rate, 0.5);

        double sample = 0.0;
        if (layer.wave == Wave::WhiteNoise) {
            sample = noise.white();
        } else if (layer.wave == Wave::PinkNoise) {
            sample = noise.pink();
        } else {
            sample = oscillator(layer.wave, phase, step, layer.duty);
            phase += step;
            // Keeps phase in [0, 1), the range oscillator and poly_blep rely on.
            phase -= std::floor(phase);
        }
        for (std::size_t f = 0; f < filters.size(); ++f) {
            const Filter& filter = layer.filters[f];
            const double filter_time = filter.time > 0.0 ? filter.time : std::max(gate, 1e-9);
            sample = filters[f].process(sample, glide(filter.cutoff, filter.cutoff_to, t / filter_time, Curve::Exponential));
        }
        // The envelope comes after the filters, so their ringing fades out with the note as well.
        out[i] = static_cast<float>(sample * layer.gain * envelope_level(layer.envelope, gate, t));
    }
    return out;
}

}  // namespace sprinkle::tools
