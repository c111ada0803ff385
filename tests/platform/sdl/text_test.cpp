/*
 * Checks label wrapping, placing, typing and outlines by counting pixels of a kind, not by
 * comparing stored pictures, so the exact letter shapes do not matter. label_scene() puts one
 * label over the grey background; the tests then change the label, draw again and count. At
 * 360x640 a world unit is 64 pixels, which gives letters enough pixels to count.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace sdl_testing {
namespace {

std::string label_scene(const std::string& text_part) {
    return R"({"index": 0, "back": "none", "name": "Fixture", "objects": [
        {"name": "Back", "sprite": {"name": "background", "order": -10}},
        {"name": "Label", "text": )" + text_part + "}]}";
}

// The background is 128 in each channel, so a limit of 100 leaves it out and keeps the letters
// with their darker edge pixels.
bool dark(Rgba c) { return c.r < 100 && c.g < 100 && c.b < 100; }

TEST(TextLabels, WrapAtTheirWidthAndKeepWordsWhole) {
    RenderFixture f(label_scene(R"({"text": "one two three four", "size": 0.5})"), 360, 640);
    auto& painter = f.canvas().renderer().text_painter();
    // This is a copy: the width and text set below reach only the painter, not the scene's label.
    stage::TextLabel label = f.object("Label").text();
    const float ppu = f.game().stage().camera().pixels_per_unit();

    EXPECT_EQ(painter.lines(label, ppu), (std::vector<std::string>{"one two three four"}));
    label.max_width = 2.2f;
    const auto wrapped = painter.lines(label, ppu);
    // How many lines there are depends on the font, so only a break somewhere is demanded.
    ASSERT_GE(wrapped.size(), 2u);
    std::string joined;
    // Joining with single spaces exposes a split word, which would come back with a space inside
    // it.
    for (const auto& l : wrapped) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, "one two three four") << "no word is split or lost";
    // The width limit still applies, but a newline breaks the line even where both letters would
    // fit.
    label.text = "a\nb";
    EXPECT_EQ(painter.lines(label, ppu), (std::vector<std::string>{"a", "b"}));
}

TEST(TextLabels, DrawTheirLettersAroundTheirPosition) {
    RenderFixture f(label_scene(R"({"text": "HHHH", "size": 0.6, "color": [0, 0, 0], "outline": false})"), 360, 640);
    f.draw();
    const int ink = f.count(dark);
    EXPECT_GT(ink, 200) << "letters drawn";
    // All of the ink lies within a band around the label's position.
    const auto& cam = f.game().stage().camera();
    const stage::Vec2 centre = cam.world_to_screen({0, 0});
    const float ppu = cam.pixels_per_unit();
    int near_centre = 0;
    for (int y = 0; y < f.canvas().height(); ++y)
        for (int x = 0; x < f.canvas().width(); ++x)
            if (dark(f.canvas().pixel(x, y)) && std::abs(static_cast<float>(y) - centre.y) < 0.6f * ppu &&
                std::abs(static_cast<float>(x) - centre.x) < 2.0f * ppu)
                ++near_centre;
    // The band is about 38 pixels up and down and 128 to each side; equal counts mean that no ink
    // lies outside it.
    EXPECT_EQ(near_centre, ink);
}

TEST(TextLabels, TypedTextShowsOnlyTheCharactersTypedSoFar) {
    RenderFixture f(label_scene(R"({"text": "HHHHHH", "size": 0.6, "color": [0, 0, 0], "outline": false})"), 360, 640);
    // -1 shows the whole text, the same as the full count of 6. Three of six equal letters should
    // give about half the ink; the bounds of a third and two thirds leave room for letter edges.
    auto ink_with = [&](int visible) {
        f.object("Label").text().visible_characters = visible;
        f.draw();
        return f.count(dark);
    };
    const int all = ink_with(-1);
    const int half = ink_with(3);
    EXPECT_EQ(ink_with(0), 0);
    EXPECT_GT(half, all / 3);
    EXPECT_LT(half, all * 2 / 3);
    EXPECT_EQ(ink_with(6), all);
}

TEST(TextLabels, OutlineRingsTheLetters) {
    RenderFixture f(label_scene(R"({"text": "HH", "size": 0.8, "color": [0, 0, 0]})"), 360, 640);
    f.draw();
    // Neither the grey background nor the black letters come near these limits. The scene does not
    // mention the outline, so this also checks that it is on by default.
    const int light = f.count([](Rgba c) { return c.r > 240 && c.g > 240 && c.b > 225; });
    EXPECT_GT(light, 50) << "dark letters get a light outline";
    f.object("Label").text().outline = false;
    f.draw();
    EXPECT_EQ(f.count([](Rgba c) { return c.r > 240 && c.g > 240 && c.b > 225; }), 0);
}

}  // namespace
}  // namespace sdl_testing
