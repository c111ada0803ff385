#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace game {

// A row that slides between fixed stops, one arrow tap a stop (the mould row, the cone row): the
// stop `step` places along `stops` (+1 the next, -1 the one before) from the row's x, or none.
// The x is compared exactly: a slide ends exactly on its stop, and the row's parent stands at
// world x 0, so the local x a scene reads is the world x its slide wrote. Between stops (still
// sliding) and at the last stop that way there is none, and the arrow does nothing.
inline std::optional<float> next_stop(std::span<const float> stops, float x, int step) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (x != stops[i]) continue;
        const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(i) + step;
        if (to < 0 || to >= std::ssize(stops)) return std::nullopt;
        return stops[static_cast<std::size_t>(to)];
    }
    return std::nullopt;
}

}  // namespace game
