#include "app/soak.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "stage/stage.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app {
namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// How much a series rose from its first sample to its last by its trend: the median of the
// slopes between every two samples (Theil and Sen's estimate), times the loops between the
// first and the last. A spike or two, or samples wavering up and down, move it little; a steady
// rise moves it all the way.
double trend_rise(const std::vector<double>& v) {
    std::vector<double> slopes;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j) slopes.push_back((v[j] - v[i]) / static_cast<double>(j - i));
    return slopes.empty() ? 0 : median(slopes) * static_cast<double>(v.size() - 1);
}

// At rest in the main menu: no advert over it and no scene change on its way, so that a sample
// counts the menu's own objects, not an advert's. Adverts are closed as a parent would.
void come_to_rest(platform::HeadlessGame& game, const platform::ScenarioSeams& seams) {
    stage::Stage& st = game.stage();
    for (int frame = 0; frame < 600; ++frame) {
        const bool advert = seams.ad_showing && seams.ad_showing();
        if (!advert && !st.load_pending()) break;
        if (advert && seams.close_ad) seams.close_ad();
        game.step_frames(1);
    }
    // What went with the advert leaves at the end of a frame.
    game.step_frames(1);
}

std::string number(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace

std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    // The browser's allocator has only the older call, its counts in int.
    return static_cast<std::size_t>(mallinfo().uordblks);
#else
    return mallinfo2().uordblks;
#endif
}

SoakResult soak(platform::HeadlessGame& game, const platform::ScenarioSeams& seams, double minutes, unsigned seed) {
    SoakResult out;
    stage::Stage& st = game.stage();
    const std::vector<platform::RecipePath> recipes = platform::recipe_paths(st.scenes());
    if (recipes.empty()) {
        out.failure = "soak: the scenes have no recipe to play";
        return out;
    }
    platform::Autoplay bot(game, {seams, {}, {}}, seed);
    const std::uint64_t first_frame = st.frame_count();
    auto seconds = [&] { return static_cast<double>(st.frame_count() - first_frame) * platform::HeadlessGame::frame_seconds; };
    for (int loop = 0; seconds() < minutes * 60; ++loop) {
        const platform::RecipePath& recipe = recipes[static_cast<std::size_t>(loop) % recipes.size()];
        const std::uint64_t frames_before = st.frame_count();
        const double cpu_before = cpu_seconds();
        platform::AutoplayResult r = bot.play(recipe);
        if (r.finished) r = bot.go_home(recipe);
        if (r.finished) come_to_rest(game, seams);
        const double cpu = cpu_seconds() - cpu_before;
        if (!r.finished) {
            out.failure = "soak: loop " + std::to_string(loop + 1) + ": " + r.failure;
            return out;
        }
        std::vector<std::string>& lines = game.services().lines;
        for (const std::string& line : lines)
            if (line.find("error:") != std::string::npos) {
                out.failure = "soak: loop " + std::to_string(loop + 1) + " (" + recipe.name + "): the game logged " + line;
                return out;
            }
        // What the headless game records for tests (the log, the sounds started) is no part of
        // the game's memory.
        lines.clear();
        lines.shrink_to_fit();
        game.audio().played.clear();
        game.audio().played.shrink_to_fit();
        const auto frames = static_cast<double>(st.frame_count() - frames_before);
        out.samples.push_back({loop + 1, recipe.name, seconds(), heap_in_use(), st.objects().size(), cpu / frames * 1e6});
    }
    out.finished = true;
    return out;
}

std::string soak_growth(const std::vector<SoakSample>& samples, double heap_margin, double cost_margin) {
    std::map<std::string, std::vector<const SoakSample*>> by_recipe;
    for (std::size_t i = 1; i < samples.size(); ++i) by_recipe[samples[i].recipe].push_back(&samples[i]);
    if (by_recipe.empty()) return "too few loops to tell: " + std::to_string(samples.size());
    std::string out;
    for (const auto& entry : by_recipe) {
        const std::string& recipe = entry.first;
        const std::vector<const SoakSample*>& loops = entry.second;
        if (loops.size() < 4) {
            out += (out.empty() ? "" : "; ") + recipe + ": too few loops to tell (" + std::to_string(loops.size()) + ")";
            continue;
        }
        // A trend over all of the recipe's loops after the warm-up, not one loop against another:
        // a frame's cost wavers with what else the machine does, and the heap with what a loop
        // happened to leave for the next.
        auto series = [&](auto field) {
            std::vector<double> v;
            for (const SoakSample* l : loops) v.push_back(field(*l));
            return v;
        };
        const auto objects = series([](const SoakSample& l) { return static_cast<double>(l.objects); });
        const auto heap = series([](const SoakSample& l) { return static_cast<double>(l.heap); });
        const auto cost = series([](const SoakSample& l) { return l.frame_us; });
        const double objects_rise = trend_rise(objects), heap_rise = trend_rise(heap), cost_rise = trend_rise(cost);
        const double objects_at = median(objects), heap_at = median(heap), cost_at = median(cost);
        if (objects_rise >= 1)
            out += (out.empty() ? "" : "; ") + recipe + ": the main menu went from " + number(objects_at - objects_rise / 2, 0) +
                   " to " + number(objects_at + objects_rise / 2, 0) + " objects";
        if (heap_rise > heap_at * heap_margin + 256.0 * 1024)
            out += (out.empty() ? "" : "; ") + recipe + ": the heap grew from " +
                   number((heap_at - heap_rise / 2) / 1048576, 2) + " to " + number((heap_at + heap_rise / 2) / 1048576, 2) +
                   " MiB";
        if (cost_rise > cost_at * cost_margin)
            out += (out.empty() ? "" : "; ") + recipe + ": a frame went from " + number(cost_at - cost_rise / 2, 1) + " to " +
                   number(cost_at + cost_rise / 2, 1) + " µs";
    }
    return out;
}

std::string soak_svg(const std::vector<SoakSample>& samples) {
    constexpr double width = 640, panel = 200, left = 70, right = 20, top = 40, gap = 60;
    const double height = top + 2 * panel + gap + 40;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf3\"/>\n"
        << "<text x=\"" << left << "\" y=\"22\" font-size=\"15\" fill=\"#5a3d2b\">Soak: " << samples.size()
        << " loops, " << number(samples.empty() ? 0 : samples.back().game_seconds / 60, 1)
        << " game minutes, sampled in the main menu after each</text>\n";
    struct Series {
        const char* title;
        const char* unit;
        const char* colour;
        double (*value)(const SoakSample&);
    };
    const Series series[] = {
        {"heap in use", "MiB", "#d0487a", [](const SoakSample& s) { return static_cast<double>(s.heap) / 1048576; }},
        {"processor time a frame", "µs", "#3a7bd5", [](const SoakSample& s) { return s.frame_us; }},
    };
    const double plot_w = width - left - right;
    for (std::size_t k = 0; k < std::size(series); ++k) {
        const Series& s = series[k];
        const double y0 = top + static_cast<double>(k) * (panel + gap);
        double hi = 0;
        for (const SoakSample& p : samples) hi = std::max(hi, s.value(p));
        // From zero, so that flat reads as flat and a small wobble stays small.
        hi = hi > 0 ? hi * 1.15 : 1;
        svg << "<text x=\"" << left << "\" y=\"" << y0 + 14 << "\" fill=\"#5a3d2b\">" << s.title << " (" << s.unit
            << ")</text>\n"
            << "<rect x=\"" << left << "\" y=\"" << y0 + 20 << "\" width=\"" << plot_w << "\" height=\"" << panel - 20
            << "\" fill=\"none\" stroke=\"#c9b8a6\"/>\n";
        for (int tick = 0; tick <= 4; ++tick) {
            const double v = hi * tick / 4, y = y0 + panel - (panel - 20) * tick / 4;
            svg << "<text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" fill=\"#7a6552\">"
                << number(v, v < 10 ? 2 : 1) << "</text>\n";
        }
        auto x_of = [&](std::size_t i) {
            return left + (samples.size() < 2 ? plot_w / 2 : plot_w * static_cast<double>(i) / static_cast<double>(samples.size() - 1));
        };
        auto y_of = [&](double v) { return y0 + panel - (panel - 20) * v / hi; };
        svg << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"2\" points=\"";
        for (std::size_t i = 0; i < samples.size(); ++i)
            svg << (i ? " " : "") << number(x_of(i), 1) << "," << number(y_of(s.value(samples[i])), 1);
        svg << "\"/>\n";
        for (std::size_t i = 0; i < samples.size(); ++i)
            svg << "<circle cx=\"" << number(x_of(i), 1) << "\" cy=\"" << number(y_of(s.value(samples[i])), 1)
                << "\" r=\"3\" fill=\"" << (samples[i].recipe == samples.front().recipe ? s.colour : "#ffffff")
                << "\" stroke=\"" << s.colour << "\"><title>loop " << samples[i].loop << ", " << samples[i].recipe
                << "</title></circle>\n";
    }
    svg << "<text x=\"" << left << "\" y=\"" << height - 14 << "\" fill=\"#7a6552\">loops 1 to " << samples.size()
        << "; filled: " << (samples.empty() ? "" : samples.front().recipe) << ", open: the other recipe</text>\n"
        << "</svg>\n";
    return svg.str();
}

}  // namespace app
