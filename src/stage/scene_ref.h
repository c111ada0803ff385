#pragma once

#include <string>

namespace stage {

// Scene indices run from 0 to at most this.
inline constexpr int max_scene_index = 99;

// A scene as a scene file names it: by load name ("Scene1") or, for a scene loaded by index
// only, by its index. The scene check makes sure every one names a scene of the list.
struct SceneRef {
    std::string name;  // empty: by index
    int index = -1;

    bool empty() const { return name.empty() && index < 0; }
    std::string describe() const { return name.empty() ? "index " + std::to_string(index) : "\"" + name + "\""; }
};

// What the back key does in a scene, as its file says.
struct BackRule {
    enum class Kind {
        Ignored,     // nothing (the tasting scenes)
        Controller,  // the scene's controller reads the key itself (the main menu's exit dialog)
        Load,        // loads another scene, by load name or by index
    };
    Kind kind = Kind::Ignored;
    SceneRef target;           // Load
    bool advert = false;       // Load: a full-screen advert is asked for after the load
};

}  // namespace stage
