#pragma once

#include <optional>
#include <string_view>

namespace stage {

// The standard (Penner) easing curves, by the names the scenes use.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Maps progress t in [0, 1] (clamped) to eased progress; 0 -> 0 and 1 -> 1 for every curve.
float ease(Ease e, float t);

// Accepts "linear", "OutQuad", "easeOutExpo", "InOutSine", ... (with or without the "ease" prefix).
std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace stage
