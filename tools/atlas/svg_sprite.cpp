/*
 * Turns one SVG file into either its world size and pivot or a block of straight RGBA pixels. Both
 * ways start from read_drawing, which loads the text once and uses it twice: for the pivot
 * attribute on the root element and for librsvg's parse. Rendering then chooses a resolution that
 * fits the page, lets librsvg draw through cairo into a premultiplied surface, and converts that
 * surface pixel by pixel. Errors detected here go through fail, which puts the file's path first,
 * and the C objects sit in unique_ptrs, so such a throw still releases them.
 */
#include "svg_sprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "../common/atomic_file.h"

namespace sprinkle::tools {
namespace {

struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw ToolError(file.string() + ": " + what);
}

// Takes over the error: the message is copied before g_clear_error frees it. Only the local
// pointer is reset, so the caller's copy dangles afterwards and must not be used again. A null
// error gives the fallback text.
std::string take_message(GError* error) {
    std::string message = error != nullptr && error->message != nullptr ? error->message : "unknown librsvg error";
    g_clear_error(&error);
    return message;
}

HandlePtr load_handle(const std::filesystem::path& file, const std::string& text) {
    GError* error = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    if (!handle) {
        fail(file, "librsvg: " + take_message(error));
    }
    // Physical units are converted with this value (1in becomes 96 px), so it has to be set before
    // the size is asked for.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    return handle;
}

// Width and height in SVG px: the root's width/height, else its viewBox.
void intrinsic_size(const std::filesystem::path& file, RsvgHandle* handle, double& width, double& height) {
    // False when the width or height has no fixed pixel size, for example a percentage; the
    // viewBox then supplies both numbers.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean has_width = FALSE;
        gboolean has_height = FALSE;
        gboolean has_viewbox = FALSE;
        RsvgLength w{};
        RsvgLength h{};
        RsvgRectangle viewbox{};
        rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &w, &has_height, &h, &has_viewbox, &viewbox);
        if (!has_viewbox) {
            fail(file, "the root element needs width and height in px (or a viewBox) to give the sprite its size");
        }
        width = viewbox.width;
        height = viewbox.height;
    }
    // Written as !(x > 0) so that NaN fails as well; infinity needs the isfinite test.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        fail(file, "the sprite size " + std::to_string(width) + " x " + std::to_string(height) + " px is not positive");
    }
}

// A hair of slack so that 100 px at 1.92 stays 192 pixels and does not become 193.
int pixel_extent(double svg_px, double scale) {
    // Rounds up so that no partly covered column or row is cut off: 33 px at 1.92 is 63.36 and
    // takes 64 pixels. The lower bound of 1 keeps a minute drawing from getting an empty surface.
    return std::max(1, static_cast<int>(std::ceil(svg_px * scale - 1e-6)));
}

}  // namespace

void unpremultiply_argb32(std::uint32_t argb, std::uint8_t* rgba_out) {
    const std::uint32_t a = argb >> 24;
    // Full transparency carries no colour, and the division below would be by zero.
    if (a == 0) {
        std::memset(rgba_out, 0, 4);
        return;
    }
    // Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. The cap covers a channel larger than its alpha, which would otherwise wrap in the byte.
    const auto straight = [a](std::uint32_t premultiplied) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
    };
    rgba_out[0] = straight((argb >> 16) & 0xFF);
    rgba_out[1] = straight((argb >> 8) & 0xFF);
    rgba_out[2] = straight(argb & 0xFF);
    rgba_out[3] = static_cast<std::uint8_t>(a);
}

namespace {

// A missing attribute gives the default pivot, the centre. The parsers' exceptions do not know the
// file, so they are rethrown here as a ToolError that names it.
Pivot read_pivot(const std::filesystem::path& file, const std::string& text) {
    try {
        if (const auto pivot = root_attribute(text, "data-pivot")) {
            return parse_pivot(*pivot);
        }
    } catch (const std::invalid_argument& e) {
        fail(file, e.what());
    }
    return Pivot{};
}

// A drawing read and parsed once: its pivot, the parsed picture and its size in SVG pixels, which
// both the sizing before a bake and the bake itself start from.
struct Drawing {
    Pivot pivot;
    HandlePtr handle;
    double width = 0.0;
    double height = 0.0;
};

Drawing read_drawing(const std::filesystem::path& file) {
    const std::string text = read_text_file(file);
    // Braced initialisers run left to right, so a bad pivot is reported before librsvg parses
    // anything.
    Drawing drawing{read_pivot(file, text), load_handle(file, text)};
    intrinsic_size(file, drawing.handle.get(), drawing.width, drawing.height);
    return drawing;
}

}  // namespace

SvgShape read_svg_shape(const std::filesystem::path& file) {
    const Drawing drawing = read_drawing(file);
    SvgShape shape;
    shape.pivot = drawing.pivot;
    shape.world_width = drawing.width / svg_px_per_world_unit;
    shape.world_height = drawing.height / svg_px_per_world_unit;
    return shape;
}

SpriteImage render_svg_sprite(const std::filesystem::path& file, double pixels_per_unit, int max_extent) {
    const Drawing drawing = read_drawing(file);
    const double svg_width = drawing.width;
    const double svg_height = drawing.height;

    SpriteImage sprite;
    sprite.name = file.stem().string();
    sprite.file = file;
    sprite.pivot = drawing.pivot;
    sprite.world_width = svg_width / svg_px_per_world_unit;
    sprite.world_height = svg_height / svg_px_per_world_unit;

    // A sprite too big for a page (a background wider than the screen) is baked at the finest
    // resolution that fits; the manifest records it. Past half resolution it is a drawing mistake.
    sprite.pixels_per_unit = pixels_per_unit;
    const double largest = std::max(svg_width, svg_height);
    // The longer side decides, so both sides fit. With 3000 px, 200 pixels per unit and a limit of
    // 4096, the sprite would need 6000 pixels; fitted becomes 136.533, above the floor of 100, and
    // the side comes to 4096 pixels. Rounding down to a thousandth keeps the result from passing
    // the limit. A 5000 px drawing would get 81.92 and is refused.
    if (largest * pixels_per_unit / svg_px_per_world_unit > max_extent) {
        const double fitted = std::floor(max_extent * svg_px_per_world_unit / largest * 1000.0) / 1000.0;
        if (fitted < pixels_per_unit / 2.0) {
            fail(file, "the sprite is " + std::to_string(svg_width / svg_px_per_world_unit) + " x " +
                           std::to_string(svg_height / svg_px_per_world_unit) +
                           " world units, larger than an atlas page holds even at half resolution (" +
                           std::to_string(max_extent) + " pixels); draw it smaller or split it");
        }
        sprite.pixels_per_unit = fitted;
    }
    const double scale = sprite.pixels_per_unit / svg_px_per_world_unit;
    sprite.width = pixel_extent(svg_width, scale);
    sprite.height = pixel_extent(svg_height, scale);

    const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height));
    // cairo reports a failed creation through the surface's status and not with a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        fail(file, std::string("cairo: ") + cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    {
        // The inner scope ends the drawing context before the pixels are read.
        const CairoPtr cr(cairo_create(surface.get()));
        // The viewport keeps the exact scaled size, not the rounded-up one, so the drawing is not
        // stretched; in the 63.36 case the rest of the last column stays transparent.
        const RsvgRectangle viewport{0.0, 0.0, svg_width * scale, svg_height * scale};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(drawing.handle.get(), cr.get(), &viewport, &error)) {
            fail(file, "librsvg: " + take_message(error));
        }
        // An error sticks to a cairo context, so one check after the drawing also finds earlier
        // failures.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            fail(file, std::string("cairo: ") + cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    // Needed before direct access to the pixels, so that any pending drawing has reached memory.
    cairo_surface_flush(surface.get());

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // cairo may pad its rows, so the source advances by stride while rgba is packed at width * 4
    // bytes a row.
    const int stride = cairo_image_surface_get_stride(surface.get());
    sprite.rgba.resize(static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4);
    for (int y = 0; y < sprite.height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < sprite.width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x) * 4, 4);  // native-endian word
            unpremultiply_argb32(argb, &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4]);
        }
    }
    return sprite;
}

}  // namespace sprinkle::tools
