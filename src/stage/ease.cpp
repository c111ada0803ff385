/*
 * Turns a tween's linear progress into eased progress, and finds a curve by its name. ease()
 * clamps its input and picks a curve; most shapes are written once as an In curve, from which
 * mirror() makes the Out form and in_out() the two-sided form. Back and elastic curves leave the
 * range 0 to 1 on the way, so callers must accept such values.
 */
#include "stage/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace stage {
namespace {

constexpr float pi = 3.14159265358979f;

// Four arcs of the same parabola. Each later branch shifts t to the middle of its arc and adds the
// arc's lowest value. The arcs meet at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_out(float (*in)(float), float t) {
    // Each half runs the In curve at double speed and half height, the second one mirrored. With
    // in_quad, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_sine(float t) { return 1 - std::cos(t * pi / 2); }
// The power alone would start at 2^-10, about 0.001, so zero is handled apart to begin exactly at
// rest.
float in_expo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Dips below zero first: at 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088.
float in_back(float t) { constexpr float s = 1.70158f; return t * t * ((s + 1) * t - s); }
float in_elastic(float t) {
    // Pins both ends, where the formula gives about -0.0005 at 0 and could miss 1 by rounding.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
}
float in_bounce(float t) { return 1 - out_bounce(1 - t); }

// Out curves are the mirrored In curves: out(t) = 1 - in(1 - t).
float mirror(float (*in)(float), float t) { return 1 - in(1 - t); }

}  // namespace

float ease(Ease e, float t) {
    // Progress past the end counts as the end: 1.2 is treated as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return in_quad(t);
        case Ease::OutQuad: return mirror(in_quad, t);
        case Ease::InOutQuad: return in_out(in_quad, t);
        case Ease::InCubic: return in_cubic(t);
        case Ease::OutCubic: return mirror(in_cubic, t);
        case Ease::InOutCubic: return in_out(in_cubic, t);
        case Ease::InSine: return in_sine(t);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InExpo: return in_expo(t);
        // The power never quite reaches zero, so without the special case the curve would end at
        // about 0.999.
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return in_out(in_expo, t);
        case Ease::InBack: return in_back(t);
        case Ease::OutBack: return mirror(in_back, t);
        case Ease::InOutBack: return in_out(in_back, t);
        case Ease::InElastic: return in_elastic(t);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case Ease::InOutElastic: return in_out(in_elastic, t);
        case Ease::InBounce: return in_bounce(t);
        case Ease::OutBounce: return out_bounce(t);
        case Ease::InOutBounce: return in_out(in_bounce, t);
    }
    // A value with no case above moves linearly.
    return t;
}

std::optional<Ease> ease_from_name(std::string_view name) {
    // Entries must be lower case and without the "ease" prefix, the form the key is brought to
    // below. A new entry needs the array size raised as well.
    static const std::array<std::pair<std::string_view, Ease>, 22> names{{
        {"linear", Ease::Linear},
        {"inquad", Ease::InQuad}, {"outquad", Ease::OutQuad}, {"inoutquad", Ease::InOutQuad},
        {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic}, {"inoutcubic", Ease::InOutCubic},
        {"insine", Ease::InSine}, {"outsine", Ease::OutSine}, {"inoutsine", Ease::InOutSine},
        {"inexpo", Ease::InExpo}, {"outexpo", Ease::OutExpo}, {"inoutexpo", Ease::InOutExpo},
        {"inback", Ease::InBack}, {"outback", Ease::OutBack}, {"inoutback", Ease::InOutBack},
        {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic},
        {"inoutelastic", Ease::InOutElastic},
        {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce}, {"inoutbounce", Ease::InOutBounce},
    }};
    std::string key;
    for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "easeOutQuad" and "OutQuad" both end up as "outquad".
    if (key.starts_with("ease")) key.erase(0, 4);
    for (const auto& [n, e] : names)
        if (n == key) return e;
    // An unknown name gives no value, leaving the choice of a default or an error to the caller.
    return std::nullopt;
}

}  // namespace stage
