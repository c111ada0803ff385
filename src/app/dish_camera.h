#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/files/pictures.h"
#include "platform/sdl/font_file.h"
#include "stage/photo.h"

namespace platform::sdl {
class SdlRuntime;
}

namespace app {

// The end menus' camera on the desktop: the dish drawn alone and whole on the photo backdrop,
// kept as a PNG in "Sprinkle Kitchen/" of the player's pictures folder, dated, never over another
// picture. Works in a window and headless alike: where nothing has started SDL yet (a headless
// run) it starts it, without a display, for as long as it lives.
class DishCamera final : public stage::PhotoTaker {
public:
    static constexpr int side = 1024;  // pixels across the square photo
    static constexpr const char* folder_name = "Sprinkle Kitchen";
    static constexpr const char* backdrop = "Photo_Backdrop";

    explicit DishCamera(platform::Environment environment = platform::process_environment());
    ~DishCamera() override;

    Kept take(const stage::Stage& stage, const stage::StageObject& subject) override;

private:
    platform::Environment environment_;
    std::unique_ptr<platform::sdl::SdlRuntime> own_sdl_;
    std::optional<platform::sdl::FontFiles> font_;
};

}  // namespace app
