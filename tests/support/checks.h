#pragma once

// Checks and readers that test files of several folders share, so that each file does not keep a
// copy of its own (the test binaries build their sources together in batches, where two copies
// of one helper would clash).

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "stage/stage_object.h"

namespace testing_support {

// An object's world position, to a thousandth.
inline void expect_at(const stage::StageObject& o, float x, float y, const std::string& what) {
    EXPECT_NEAR(o.position().x, x, 1e-3f) << what;
    EXPECT_NEAR(o.position().y, y, 1e-3f) << what;
}

// A point, to a thousandth.
inline void expect_at(stage::Vec2 p, float x, float y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
}

// A position's x and y.
inline void expect_near(stage::Vec3 got, stage::Vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// How far a scroll view has slid: 0 at its left end, 1 at its right.
inline float scroll_position(const stage::StageObject& view) {
    const stage::ScrollView& s = view.scroll();
    return s.offset / (s.content_width - s.viewport.x);
}

// How often a part appears in a text (overlapping appearances count).
inline std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A file's bytes.
inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
