#pragma once

#include <stdexcept>
#include <string>

namespace stage {

// A lookup by name found no active object. The frame loop catches it around every handler and
// routine step, logs it and ends that handler or routine; the game goes on.
class MissingObject : public std::runtime_error {
public:
    MissingObject(std::string object, std::string scene)
        : std::runtime_error("no active object \"" + object + "\" in scene \"" + scene + "\""),
          object_(std::move(object)), scene_(std::move(scene)) {}
    const std::string& object() const { return object_; }
    const std::string& scene() const { return scene_; }

private:
    std::string object_;
    std::string scene_;
};

// Content that cannot be used: a scene file, a sprite manifest. The message names the file and
// the object path of every problem found.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace stage

namespace stage {

// A script asked an object for a part it does not carry (a sprite, a collider, a sound).
class MissingPart : public std::runtime_error {
public:
    MissingPart(const std::string& object, const std::string& part)
        : std::runtime_error("object \"" + object + "\" has no " + part) {}
};

}  // namespace stage
