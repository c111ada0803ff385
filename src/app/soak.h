#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/headless/autoplay.h"

namespace app {

// Bytes the program's heap holds now: what its allocations are using, not what the allocator
// keeps in reserve, so that a quarantine or a cache does not read as growth.
std::size_t heap_in_use();

// One loop of the soak, taken as the bot is back in the main menu and it is at rest (no advert
// over it, no scene change on its way).
struct SoakSample {
    int loop = 0;
    std::string recipe;
    double game_seconds = 0;   // since the soak began
    std::size_t heap = 0;      // heap_in_use(), bytes
    std::size_t objects = 0;   // on the stage
    double frame_us = 0;       // processor time a frame of the loop took, on average
};

struct SoakResult {
    bool finished = false;     // every loop played to its end and home again
    std::string failure;
    std::vector<SoakSample> samples;
};

// Loops of menu -> recipe -> eating -> menu played by the bot, recipes alternating, until
// `minutes` of game time have passed; a sample after each loop. An error in the game's log ends
// it. The log is read and let go each loop, as a long-running game keeps none of it.
SoakResult soak(platform::HeadlessGame& game, const platform::ScenarioSeams& seams, double minutes, unsigned seed);

// Whether memory and frame cost stayed flat: the trend of each recipe's loops (the very first
// loop, which warms everything up, left out; at least four loops of each), robust to a spike
// and to samples wavering, so that noise never reads as growth and a steady rise always does.
// Over the run the heap may rise by `heap_margin` (a share) plus 256 KiB, the frame cost by
// `cost_margin`, the objects of the main menu not at all. Empty when flat, else what grew.
std::string soak_growth(const std::vector<SoakSample>& samples, double heap_margin = 0.05, double cost_margin = 0.5);

// The samples as a small SVG picture: the heap in use and the frame cost over the loops, one
// panel each.
std::string soak_svg(const std::vector<SoakSample>& samples);

}  // namespace app
