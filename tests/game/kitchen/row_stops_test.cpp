/*
 * Runs game::next_stop over a table of positions and steps on a three-stop row, where an empty
 * result means the row stays put.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/kitchen/row_stops.h"

// The row moves only from exactly a stop, one stop, and never past either end.
TEST(RowStops, OneStepFromExactlyAStopAndNonePastTheEnds) {
    // Stops descend, so step 1 leads to a smaller x: from 0 to -5.69.
    constexpr std::array<float, 3> stops = {0.0f, -5.69f, -11.79f};
    struct Case {
        float x;
        int step;
        std::optional<float> to;
        const char* why;
    };
    const Case cases[] = {
        {0.0f, 1, -5.69f, "first to second"},
        {-5.69f, 1, -11.79f, "one stop, not two"},
        {-5.69f, -1, 0.0f, "back one"},
        {-11.79f, 1, std::nullopt, "past the last"},
        {0.0f, -1, std::nullopt, "before the first"},
        {-5.6899f, 1, std::nullopt, "close to a stop is not on it"},
        {-3.0f, -1, std::nullopt, "between stops: still sliding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Exact equality, without tolerance: the result must be the very float listed in stops.
        EXPECT_EQ(game::next_stop(stops, c.x, c.step), c.to);
    }
}
