/*
 * Measures what each visit to a scene costs in time, processor, memory, frame work and atlas
 * pages, then writes, reads back and draws those figures. A SceneRecord is fed once a frame and
 * gets its clocks and memory readings through a RecordSources, so process_sources can be swapped
 * for others. A visit's figures come out of frame() on the first frame of the next scene, and the
 * last visit's only out of finish(), which must end the run. Between frames the record keeps the
 * previous frame's clock and memory readings, which mark where one visit stops and the next
 * starts. scene_line and parse_scene_line share one text format and must change together;
 * scene_record_svg draws a list of visits.
 */
#include "app/scene_record.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

double clock_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The resident memory and its peak, from /proc/self/status; zero where there is none.
RecordSources::Memory process_memory() {
    RecordSources::Memory m;
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    // The kernel gives these in kB: strtod skips the blanks after the label and stops at the unit,
    // so "VmRSS:  204800 kB" gives 200 MiB. Both labels are 6 characters long, hence the offset.
    const auto mib = [](const std::string& line, std::size_t from) { return std::strtod(line.c_str() + from, nullptr) / 1024; };
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.resident_mib = mib(line, 6);
        if (line.rfind("VmHWM:", 0) == 0) m.peak_mib = mib(line, 6);
    }
#endif
    return m;
}

std::string number(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The value under which `share` of the sorted values lie (the nearest rank).
double rank(const std::vector<double>& sorted, double share) {
    // With 10 values, a share of 0.5 takes the 5th and 0.99 the 10th, so in a visit of fewer than
    // 100 frames the 99th percentile is the worst frame. The floor of 1 keeps a share of 0 from
    // wrapping the unsigned index.
    if (sorted.empty()) return 0;
    const auto n = static_cast<double>(sorted.size());
    const auto at = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

// Text as it may stand in the picture's markup.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

RecordSources process_sources() {
    RecordSources s;
    // A monotonic clock, so setting the system's time in mid-visit can't bend its length. The
    // processor clock below adds up all threads of the process and may run faster than this one.
    s.wall_seconds = [] { return clock_seconds(CLOCK_MONOTONIC); };
    s.cpu_seconds = [] { return clock_seconds(CLOCK_PROCESS_CPUTIME_ID); };
    s.memory = process_memory;
    s.reset_peak = [] {
#ifdef __linux__
        // The kernel sets the peak back to what is resident now (Linux 4.0 on).
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        // The write is buffered: without the flush a refusal by the kernel would not yet show in
        // the stream's state, and the reset would be reported as done.
        clear.flush();
        return static_cast<bool>(clear);
#else
        return false;
#endif
    };
    return s;
}

// Reads the clocks at once, so the first visit also counts the time from here to the end of its
// first frame. The sources are called without a check and must all be set.
SceneRecord::SceneRecord(RecordSources sources) : sources_(std::move(sources)) {
    last_wall_ = sources_.wall_seconds();
    last_cpu_ = sources_.cpu_seconds();
    peak_reset_ = sources_.reset_peak();
}

// Ends the visit at the last recorded frame and reads no clock itself. The sort works on a copy,
// since first_ms needs frame_ms_ in the order the frames ran.
SceneFigures SceneRecord::close() {
    running_ = false;
    SceneFigures out = visit_;
    out.wall_seconds = last_wall_ - started_wall_;
    out.cpu_seconds = last_cpu_ - started_cpu_;
    std::vector<double> sorted = frame_ms_;
    std::sort(sorted.begin(), sorted.end());
    out.median_ms = rank(sorted, 0.5);
    out.p99_ms = rank(sorted, 0.99);
    out.worst_ms = sorted.empty() ? 0 : sorted.back();
    out.first_ms = frame_ms_.empty() ? 0 : frame_ms_.front();
    return out;
}

// To be called as a frame ends, with the scene it showed. It returns the previous visit's figures
// when the scene changes; they are not kept, so the caller must take them then.
std::optional<SceneFigures> SceneRecord::frame(int scene, std::string_view name, const FrameFigures& figures) {
    const double wall = sources_.wall_seconds(), cpu = sources_.cpu_seconds();
    const RecordSources::Memory memory = sources_.memory();
    // The frame that first shows a scene ran the last one's steps too, but most of it (loading
    // the scene, decoding its pages, drawing it) is the new scene's: it counts there, and the
    // visit before ends with the frame before it.
    std::optional<SceneFigures> closed;
    // Must come before visit_ and the last_ readings are overwritten, as close() reads both.
    // Frames with the same scene index in a row stay one visit.
    if (running_ && scene != visit_.scene) closed = close();
    if (!running_) {
        running_ = true;
        visit_ = SceneFigures{};
        visit_.scene = scene;
        visit_.name = std::string(name);
        frame_ms_.clear();
        // The visit starts where the previous frame ended, so visits adjoin without a gap: if
        // frames end at 10.0 s and 10.5 s and the second shows a new scene, the old visit ends at
        // 10.0 and the new one starts there.
        started_wall_ = last_wall_;
        started_cpu_ = last_cpu_;
        // Whether this frame's peak was the new scene's is known only if it passed the peak the
        // last visit reached; else the new scene held at least what was resident as the frame
        // began and as it ended.
        const double surely = std::max(last_resident_, memory.resident_mib);
        // For example, with a last peak of 300 MiB and 250 resident before the frame and 280
        // after, a peak of 320 is the new scene's, but one of 300 may be the old one's and 280 is
        // recorded.
        visit_.peak_rss_mib = peak_reset_ && memory.peak_mib > last_peak_ ? memory.peak_mib : surely;
        // Once a reset fails it is not tried again, and the record goes by resident memory from
        // then on.
        if (peak_reset_) peak_reset_ = sources_.reset_peak();
        last_peak_ = memory.resident_mib;  // where the reset set the peak
    } else {
        // Since the reset the process's peak is this visit's own. Without resets it would carry
        // over from earlier scenes, so the largest resident size at a frame's end stands in, which
        // misses a rise and fall within one frame.
        visit_.peak_rss_mib = std::max(visit_.peak_rss_mib, peak_reset_ ? memory.peak_mib : memory.resident_mib);
        last_peak_ = memory.peak_mib;
    }
    // Only now, after the closing and opening above have used the previous frame's readings.
    last_wall_ = wall, last_cpu_ = cpu, last_resident_ = memory.resident_mib;
    visit_.end_rss_mib = memory.resident_mib;
    ++visit_.frames;
    if (figures.drawn) ++visit_.drawn;
    frame_ms_.push_back(figures.work_seconds * 1000);
    visit_.pages_most = std::max(visit_.pages_most, figures.pages_held);
    visit_.pages_end = figures.pages_held;
    visit_.page_mib_most = std::max(visit_.page_mib_most, static_cast<double>(figures.page_bytes_held) / 1048576);
    return closed;
}

// A second call returns nothing, as close() has cleared running_. Time since the last frame is not
// counted in the visit.
std::optional<SceneFigures> SceneRecord::finish() {
    if (!running_) return std::nullopt;
    return close();
}

// It starts with "#", so parse_scene_line passes over it. Its list follows the order of the words
// in scene_line.
std::string scene_log_header() {
    return "# one line a scene visit: scene index, frames run and drawn, seconds on the clock, processor seconds, "
           "peak resident MiB, resident MiB after the last frame, frame work ms (median, 99th percentile, worst, the first frame), atlas pages held (most, at the end), "
           "MiB of pages held at most, the scene's name";
}

std::string scene_line(const SceneFigures& v) {
    std::ostringstream line;
    // The name goes last because it may hold spaces: the reader takes all that follows "name=".
    // Figures are rounded here, so a line read back may differ slightly from the visit it was made
    // from.
    line << "visit scene=" << v.scene << " frames=" << v.frames << " drawn=" << v.drawn << " seconds=" << number(v.wall_seconds, 3)
         << " cpu_s=" << number(v.cpu_seconds, 3) << " peak_mib=" << number(v.peak_rss_mib, 1) << " end_mib=" << number(v.end_rss_mib, 1) << " median_ms=" << number(v.median_ms, 2)
         << " p99_ms=" << number(v.p99_ms, 2) << " worst_ms=" << number(v.worst_ms, 2) << " first_ms=" << number(v.first_ms, 2)
         << " pages_most=" << v.pages_most
         << " pages_end=" << v.pages_end << " page_mib_most=" << number(v.page_mib_most, 1) << " name=" << v.name;
    return line.str();
}

// A line that is no visit gives nothing, so headers and other text can be mixed in; a visit line
// that is damaged throws.
std::optional<SceneFigures> parse_scene_line(std::string_view line) {
    constexpr std::string_view lead = "visit ";
    if (line.substr(0, lead.size()) != lead) return std::nullopt;
    std::string_view rest = line.substr(lead.size());
    const auto name_at = rest.find("name=");
    if (name_at == std::string_view::npos) throw std::invalid_argument("a visit line without its scene's name: " + std::string(line));
    SceneFigures v;
    v.name = std::string(rest.substr(name_at + 5));
    std::map<std::string, double> values;
    std::istringstream words{std::string(rest.substr(0, name_at))};
    for (std::string word; words >> word;) {
        const auto eq = word.find('=');
        char* end = nullptr;
        const double value = eq == std::string::npos ? 0 : std::strtod(word.c_str() + eq + 1, &end);
        // Refuses a word without "=" or a key, an empty value ("frames="), trailing characters
        // ("frames=12x") and infinities or NaN. The test for "=" comes first because `end` is
        // still null without one.
        if (eq == std::string::npos || eq == 0 || end == word.c_str() + eq + 1 || *end != '\0' || !std::isfinite(value))
            throw std::invalid_argument("not a word=number: \"" + word + "\" in " + std::string(line));
        // A key not known below is ignored, and a repeated one keeps its last value.
        values[word.substr(0, eq)] = value;
    }
    // Every figure is required: one missing throws rather than reading as zero.
    const auto take = [&](const char* key) {
        const auto it = values.find(key);
        if (it == values.end()) throw std::invalid_argument(std::string("a visit line without ") + key + ": " + std::string(line));
        return it->second;
    };
    v.scene = static_cast<int>(take("scene"));
    v.frames = static_cast<long>(take("frames"));
    v.drawn = static_cast<long>(take("drawn"));
    v.wall_seconds = take("seconds");
    v.cpu_seconds = take("cpu_s");
    v.peak_rss_mib = take("peak_mib");
    v.end_rss_mib = take("end_mib");
    v.median_ms = take("median_ms");
    v.p99_ms = take("p99_ms");
    v.worst_ms = take("worst_ms");
    v.first_ms = take("first_ms");
    v.pages_most = static_cast<std::size_t>(take("pages_most"));
    v.pages_end = static_cast<std::size_t>(take("pages_end"));
    v.page_mib_most = take("page_mib_most");
    return v;
}

std::string scene_record_svg(const std::vector<SceneFigures>& visits, const std::string& title) {
    constexpr double width = 760, panel = 180, left = 70, right = 20, top = 40, gap = 56;
    struct Mark {
        const char* label;
        const char* colour;
        // A plain function pointer, so the lambdas in the table below can't capture anything.
        double (*value)(const SceneFigures&);
    };
    struct Panel {
        const char* title;
        std::vector<Mark> marks;
    };
    // Marks are drawn in this order, each over the one before, so the largest must come first:
    // worst, 99th percentile, median.
    const Panel panels[] = {
        {"peak resident memory (MiB)", {{"peak", "#d0487a", [](const SceneFigures& v) { return v.peak_rss_mib; }}}},
        {"frame work (ms)",
         {{"worst", "#f2b8c6", [](const SceneFigures& v) { return v.worst_ms; }},
          {"99th percentile", "#d0487a", [](const SceneFigures& v) { return v.p99_ms; }},
          {"median", "#5a3d2b", [](const SceneFigures& v) { return v.median_ms; }}}},
        {"processor time at 60 frames a second (cores)",
         {{"cores", "#3a7bd5", [](const SceneFigures& v) { return v.cores_at_60(); }}}},
    };
    // The 3 and the 2 are the panels and the gaps between them; adding a panel to the table means
    // changing both.
    const double height = top + 3 * panel + 2 * gap + 50;
    const double plot_w = width - left - right;
    // The plot is 670 wide, so 10 visits get 67 each. With no visits the division is avoided and
    // the panels stay empty.
    const double column = visits.empty() ? plot_w : plot_w / static_cast<double>(visits.size());
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 "
        << width << " " << height << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf3\"/>\n"
        << "<text x=\"" << left << "\" y=\"22\" font-size=\"15\" fill=\"#5a3d2b\">" << escaped(title) << "</text>\n";
    for (std::size_t k = 0; k < std::size(panels); ++k) {
        const Panel& p = panels[k];
        const double y0 = top + static_cast<double>(k) * (panel + gap);
        // The largest value of the panel over all visits sets its scale, with a tenth of headroom;
        // with no visits or all zeros the scale is 1, which keeps the bar heights from dividing by
        // zero.
        double hi = 0;
        for (const SceneFigures& v : visits)
            for (const Mark& m : p.marks) hi = std::max(hi, m.value(v));
        // From zero, so that a bar's height reads as its size.
        hi = hi > 0 ? hi * 1.1 : 1;
        svg << "<text x=\"" << left << "\" y=\"" << y0 + 14 << "\" fill=\"#5a3d2b\">" << p.title;
        if (p.marks.size() > 1)
            for (const Mark& m : p.marks) svg << "  <tspan fill=\"" << m.colour << "\">■ " << m.label << "</tspan>";
        svg << "</text>\n<rect x=\"" << left << "\" y=\"" << y0 + 20 << "\" width=\"" << plot_w << "\" height=\"" << panel - 20
            << "\" fill=\"none\" stroke=\"#c9b8a6\"/>\n";
        for (int tick = 0; tick <= 4; ++tick) {
            // In SVG y grows downwards: tick 0 lies on the panel's bottom edge and tick 4 at its
            // frame's top, 160 higher.
            const double v = hi * tick / 4, y = y0 + panel - (panel - 20) * tick / 4;
            svg << "<text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" fill=\"#7a6552\">"
                << number(v, v < 10 ? 2 : 0) << "</text>\n";
        }
        for (std::size_t i = 0; i < visits.size(); ++i) {
            const SceneFigures& v = visits[i];
            // The marks of a column stand one in front of the other, the largest at the back.
            for (const Mark& m : p.marks) {
                // The largest value fills 160 / 1.1, about 145 of the frame's 160.
                const double value = m.value(v), h = (panel - 20) * value / hi;
                svg << "<rect x=\"" << number(left + column * static_cast<double>(i) + column * 0.15, 1) << "\" y=\""
                    << number(y0 + panel - h, 1) << "\" width=\"" << number(column * 0.7, 1) << "\" height=\"" << number(h, 1)
                    << "\" fill=\"" << m.colour << "\"><title>" << escaped(v.name) << " (scene " << v.scene << "): " << m.label << " "
                    << number(value, 2) << "</title></rect>\n";
            }
            // The panels share their columns, so the scene indexes stand only under the last one.
            if (k + 1 == std::size(panels))
                svg << "<text x=\"" << number(left + column * (static_cast<double>(i) + 0.5), 1) << "\" y=\"" << y0 + panel + 16
                    << "\" text-anchor=\"middle\" fill=\"#7a6552\">" << v.scene << "</text>\n";
        }
    }
    svg << "<text x=\"" << left << "\" y=\"" << height - 12 << "\" fill=\"#7a6552\">scene visits in the order played, by scene index ("
        << visits.size() << " visits)</text>\n</svg>\n";
    return svg.str();
}

}  // namespace app
