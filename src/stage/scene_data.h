#pragma once

#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/math.h"
#include "stage/parts.h"
#include "stage/scene_ref.h"
#include "stage/tween.h"

namespace stage {

struct ComponentData {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    std::string path;  // where it stands in its file, for messages
};

// A tween the scene defines and scripts play and pause by id.
struct AnimationData {
    std::string id;
    TweenKind kind = TweenKind::Move;
    Vec3 to;
    float duration = 1;
    Ease ease = Ease::OutExpo;
    float delay = 0;
    Loop loop = Loop::None;
    int loops = 1;
    bool autoplay = false;
};

struct ObjectData {
    std::string name;
    std::string path;
    bool active = true;
    bool survive = false;
    Vec3 position;   // local to the parent (world for top-level objects)
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    Parts parts;
    // The label's text is marked translatable (in this context): the stage shows its translation.
    bool translate_text = false;
    std::string text_context;
    std::vector<AnimationData> animations;
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
};

// One scene file, parsed and checked.
struct SceneData {
    int index = 0;
    std::string name;        // load name; empty when the scene is loaded by index only
    std::string file;
    std::string controller;  // component type of the scene's controller; empty for none
    // The recipe whose way the scene is on ("cake"); empty for the menus and any scene off the
    // recipes' ways. The autoplay bot knows a recipe by it.
    std::string recipe;
    BackRule back;
    // Every other scene the file names (component fields, the back key), with where it does,
    // for the check of the whole list.
    struct Reference {
        SceneRef scene;
        std::string path;
    };
    std::vector<Reference> references;
    std::map<std::string, std::vector<Vec3>, std::less<>> paths;
    std::vector<ObjectData> objects;
    // Every sprite and sound clip the file and its components' scripts name: what must be on
    // hand before the scene starts (a browser receives the pictures and sounds scene by scene).
    std::set<std::string, std::less<>> sprites;
    // Of those sprites, the ones only its scripts name: a script switches among them as the scene
    // plays (the cover of the cream chosen, one of four), so they need not be on hand together
    // with what the file shows.
    std::set<std::string, std::less<>> picked_sprites;
    std::set<std::string, std::less<>> clips;
};

}  // namespace stage
