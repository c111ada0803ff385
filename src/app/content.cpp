#include "app/content.h"

#include "game/register.h"

namespace app {

ContentPaths default_content_paths() { return {SPRINKLE_SOURCE_ASSETS, SPRINKLE_BAKED_ASSETS}; }

platform::GameContent game_content(const ContentPaths& paths, int first_scene) {
    platform::GameContent c;
    c.scenes = paths.assets / "scenes";
    c.sprites = paths.baked / "sprites.json";
    c.clips = paths.baked / "audio";
    c.register_components = game::register_components;
    c.first_scene = first_scene;
    return c;
}

}  // namespace app
