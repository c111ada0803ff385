#include "app/dish_camera.h"

#include <SDL.h>

#include <chrono>
#include <exception>

#include "platform/sdl/dish_portrait.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_runtime.h"

namespace app {

DishCamera::DishCamera(platform::Environment environment) : environment_(std::move(environment)) {}

DishCamera::~DishCamera() = default;

stage::PhotoTaker::Kept DishCamera::take(const stage::Stage& stage, const stage::StageObject& subject) {
    Kept out;
    try {
        if (SDL_WasInit(0) == 0) {
            // Whoever started SDL before may have stopped it since: ours is let go first, so that
            // its stop does not undo the new start.
            own_sdl_.reset();
            own_sdl_ = std::make_unique<platform::sdl::SdlRuntime>(false);
        }
        if (!font_) font_ = platform::sdl::fonts_for(stage);
        const platform::RgbPicture picture = platform::sdl::draw_portrait(stage, subject, backdrop, side, *font_);
        const std::filesystem::path folder = platform::pictures_folder(environment_);
        const platform::KeptPicture kept = platform::keep_new_png(folder.empty() ? folder : folder / folder_name,
                                                                  folder_name, std::chrono::system_clock::now(), picture);
        out.file = kept.file;
        out.fault = kept.fault;
    } catch (const std::exception& e) {
        out.fault = e.what();
    }
    return out;
}

}  // namespace app
