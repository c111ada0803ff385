#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the window says about one frame once it is shown.
struct FrameFigures {
    double work_seconds = 0;     // from the frame's start to its picture presented (no pacing wait)
    bool drawn = false;          // the picture changed and was drawn
    std::size_t pages_held = 0;  // atlas pages held as textures after the frame
    std::size_t page_bytes_held = 0;
};

// One visit of a scene in a window run: from the first frame that showed it to the last.
struct SceneFigures {
    int scene = 0;
    std::string name;
    long frames = 0, drawn = 0;
    double wall_seconds = 0;     // the visit's length on the clock
    double cpu_seconds = 0;      // processor time of every thread of the game in it
    double peak_rss_mib = 0;     // the most resident memory the game had in it
    double end_rss_mib = 0;      // resident after its last frame: what it holds, not what a moment took
    double median_ms = 0, p99_ms = 0, worst_ms = 0;  // frame work time
    double first_ms = 0;  // the visit's first frame, which loads the scene and decodes its pages
    std::size_t pages_most = 0, pages_end = 0;       // atlas pages held
    double page_mib_most = 0;
    // Cores busy while the scene ran.
    double cores() const { return wall_seconds > 0 ? cpu_seconds / wall_seconds : 0; }
    // Cores a player's 60 frames a second of it would keep busy: its processor time a frame, 60
    // times. The bot's fast pace runs frames back to back, so its cores() says only how fast.
    double cores_at_60() const { return frames > 0 ? cpu_seconds / static_cast<double>(frames) * 60 : 0; }
};

// The clocks and the memory counters the record reads; the process's own by default. Tests give
// their own.
struct RecordSources {
    struct Memory {
        double resident_mib = 0;
        double peak_mib = 0;  // the most resident since the last reset
    };
    std::function<double()> wall_seconds;
    std::function<double()> cpu_seconds;
    std::function<Memory()> memory;
    // Sets the peak back to what is resident now; says whether it could. Where it cannot, the
    // record takes the most resident read after a frame.
    std::function<bool()> reset_peak;
};
RecordSources process_sources();

// Splits a window run's frames into scene visits and keeps each visit's figures: memory, frame
// times, processor time and the atlas pages held.
class SceneRecord {
public:
    explicit SceneRecord(RecordSources sources = process_sources());
    // After each frame, with the scene it showed. A scene other than the last frame's closes the
    // visit running and returns it.
    std::optional<SceneFigures> frame(int scene, std::string_view name, const FrameFigures& figures);
    // Closes the visit running, if any frame ran since the last one closed.
    std::optional<SceneFigures> finish();

private:
    SceneFigures close();

    RecordSources sources_;
    bool running_ = false;
    bool peak_reset_ = false;
    SceneFigures visit_;
    std::vector<double> frame_ms_;
    // When the last frame ended, and what the counters said then.
    double last_wall_ = 0, last_cpu_ = 0, last_peak_ = 0, last_resident_ = 0;
    double started_wall_ = 0, started_cpu_ = 0;
};

// One visit as one line of the log: words and values, the scene's name last.
std::string scene_line(const SceneFigures& visit);
// The visit a line of the log says; nothing for a line that is not one (a comment, a blank).
// Throws std::invalid_argument naming what is wrong in a line that starts as one and is broken.
std::optional<SceneFigures> parse_scene_line(std::string_view line);
// The first line of a log: what its columns are.
std::string scene_log_header();

// A run's visits as an SVG picture: one panel each for the peak memory, the frame times (median,
// 99th percentile, worst) and the processor time, a column a visit in the order played.
std::string scene_record_svg(const std::vector<SceneFigures>& visits, const std::string& title);

}  // namespace app
