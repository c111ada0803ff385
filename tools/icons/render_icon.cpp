// Renders the game's desktop icon (an SVG of the art generator) to a square PNG of the size a
// launcher asks for: render_icon ICON.svg SIZE OUT.png
#include <stb_image_write.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "../common/atomic_file.h"
#include "atlas/svg_sprite.h"

int main(int argc, char** argv) {
    std::filesystem::path svg, out;
    int size = 0;
    CLI::App app{"Renders a square SVG icon to a PNG of SIZE x SIZE pixels."};
    app.add_option("svg", svg, "the icon's SVG")->required();
    app.add_option("size", size, "width and height in pixels")->required()->check(CLI::Range(16, 1024));
    app.add_option("out", out, "the PNG to write")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        // A first look at the drawing says how big it is; the second draws it at the size asked.
        const auto probe = sprinkle::tools::render_svg_sprite(svg, 100.0, 4096);
        if (probe.width != probe.height) throw sprinkle::tools::ToolError(svg.string() + ": an icon must be square");
        const double pixels_per_unit = size / probe.world_width;
        const auto image = sprinkle::tools::render_svg_sprite(svg, pixels_per_unit, size);
        if (image.width != size || image.height != size)
            throw sprinkle::tools::ToolError(svg.string() + ": rendered " + std::to_string(image.width) + "x" +
                                             std::to_string(image.height) + ", not " + std::to_string(size));
        std::vector<std::uint8_t> png;
        auto append = [](void* context, void* data, int n) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + n);
        };
        if (stbi_write_png_to_func(append, &png, size, size, 4, image.rgba.data(), size * 4) == 0)
            throw sprinkle::tools::ToolError(out.string() + ": cannot encode the PNG");
        sprinkle::tools::write_file_atomically(out, png);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "render_icon: error: " << e.what() << "\n";
        return 1;
    }
}
