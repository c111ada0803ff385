#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

class StageObject;

// What a component's script will look up in its scene by name. The scene check makes sure the
// scene file has each of them, so that a typing mistake shows when the scene loads (and in the
// build's content check), not when a child drops an ingredient.
class SceneNeeds {
public:
    virtual ~SceneNeeds() = default;
    // An object of that name must stand in the scene; `what` says who wants it, for the message.
    virtual void object(std::string_view name, std::string_view what) = 0;
    // A sprite of that name must be in the sprite manifest.
    virtual void sprite(std::string_view name, std::string_view what) = 0;
    // A named path of the scene file ("paths"), for a move along it.
    virtual void path(std::string_view name, std::string_view what) = 0;
    // A scene animation of that id on one of the file's objects, to be played or paused.
    virtual void animation(std::string_view id, std::string_view what) = 0;
    // One of the component's own object fields that the script reads: the scene file must set it.
    virtual void field(StageObject* const& field, std::string_view what) = 0;
    // The names of the scene's objects whose button runs that handler, in file order: a script
    // that makes sprite names from the pressed button's name declares them from these.
    virtual std::vector<std::string> buttons_running(std::string_view handler) const = 0;
};

}  // namespace stage
