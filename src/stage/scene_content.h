#pragma once

#include <filesystem>

namespace stage {

// Whether the files a scene needs are on hand. The desktop reads every file from its folders,
// there from the start; a browser receives the pictures and sounds scene by scene while the game
// runs, and a scene asked for before its files have come waits for them (the stage keeps it
// waiting, the game shows its loading veil).
class SceneContent {
public:
    virtual ~SceneContent() = default;
    // Whether scene `index` may start now. Asked at every frame while a scene waits; a scene asked
    // about that is not here yet is the one the player waits for, which the delivery brings first.
    virtual bool scene_here(int index) = 0;
    // Whether a file of the content is still on its way: not to be read, or found wanting, yet.
    virtual bool coming(const std::filesystem::path& file) const = 0;
};

// Every file on hand from the start, as the desktop's folders have it.
SceneContent& content_on_hand();

}  // namespace stage
