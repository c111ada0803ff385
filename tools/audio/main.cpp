// Renders one sound description (assets/audio/<name>.json) to the sound file the game plays.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <iostream>

#include "../common/atomic_file.h"
#include "sound_description.h"
#include "sound_render.h"

// Exits with 0 once the sound is written and 1 on an exception. Rendering and encoding both finish
// before the write begins, so a failure in either leaves an existing output file as it was.
int main(int argc, char** argv) {
    std::filesystem::path input;
    std::filesystem::path output;
    bool stats = false;
    CLI::App app{"Renders a sound description (a cue or a music loop), mono at 44.1 kHz: to Ogg Vorbis for an .ogg "
                 "output, to 16-bit WAV otherwise."};
    app.add_option("description", input, "the .json sound description")->required();
    app.add_option("-o,--output", output, "the .ogg or .wav to write")->required();
    app.add_flag("--stats", stats, "print duration, peak and RMS of the result");
    CLI11_PARSE(app, argc, argv);

    namespace tools = sprinkle::tools;
    try {
        const tools::SoundDescription sound = tools::load_sound_description(input);
        std::vector<float> samples;
        // render_sound gets the parsed description and not its path, so the path is added to its
        // ToolErrors here. Loading stays outside this block, and its errors pass on unchanged.
        try {
            samples = tools::render_sound(sound);
        } catch (const tools::ToolError& e) {
            throw tools::ToolError(input.string() + ": " + e.what());
        }
        // A bare name such as "hit.ogg" has an empty parent and needs no folder; folders that
        // already exist are no error.
        if (!output.parent_path().empty()) {
            std::filesystem::create_directories(output.parent_path());
        }
        // The match is exact: any other extension, or none, gets WAV data.
        const bool vorbis = output.extension() == ".ogg";
        tools::write_file_atomically(output, vorbis ? tools::encode_ogg_vorbis(samples) : tools::encode_wav(samples));
        if (stats) {
            // Measured on the rendered floats, so the figures leave out what encoding changes.
            const tools::SoundStats s = tools::measure(samples);
            std::cout << std::fixed << std::setprecision(3) << input.stem().string() << ": " << s.seconds
                      << " s, peak " << s.peak << ", rms " << s.rms << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sprinkle_sound_renderer: error: " << e.what() << "\n";
        return 1;
    }
}
