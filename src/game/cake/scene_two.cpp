/*
 * Runs the fridge scene from the spelled-out instruction to the next scene: the opening enables
 * the closed door, a tap on it makes the food draggable, and the fifth counted ingredient brings
 * the next button. The count is raised from outside through counter() and watched once a frame.
 */
#include "game/cake/scene_two.h"

#include <array>

#include "game/frame/game_manager.h"
#include "game/interaction/drags.h"
#include "stage/stage.h"

namespace game {
namespace {

// In the order they become draggable.
constexpr std::array<std::string_view, 8> fridge_objects = {"Flour", "Baking_Powder", "Water_Jug", "Cream",
                                                            "Egg",   "Yogurt",        "Milk",      "Fruit_Plate"};

const FridgeRecipe cake_fridge{"Ref_Ind", Drag::type_name};

}  // namespace

void FridgeScene::fields(stage::Fields& f) { f.text("full", full); }

void FridgeScene::handlers(stage::Handlers& h) {
    h.add("refrigerator_btn", this, &FridgeScene::refrigerator_btn);
    h.add("next_btn", this, &FridgeScene::next_btn);
}

// Lets a counter be reached by its name; any name but "ing" gives null.
int* FridgeScene::counter(std::string_view name) { return name == "ing" ? &ing : nullptr; }

void FridgeScene::start() { start_routine(opening()); }

stage::TimedRoutine FridgeScene::opening() {
    // Stays 1 while this scene is played, until next_btn() sets it back to 0.
    GameManager::Instance().scene_manage = 1;
    start_routine(text_timer());
    co_await wait(3);

    find("Text").set_active(false);
    find("Refrigerator_Door_Close").button().enabled = true;
    find(recipe_.hint).sprite().visible = true;
}

// The label holds the whole instruction from the start and shows it letter by letter, so the
// letters already shown stay where they are while the rest comes.
stage::TimedRoutine FridgeScene::text_timer() {
    // Runs from no letters up to and including the full length, so a text of 3 letters takes four
    // rounds of 0.1 seconds.
    for (std::size_t i = 0; i <= full.size(); ++i) {
        current = full.substr(0, i);
        stage::TextLabel& label = find("Text").text();
        label.text = full;
        label.visible_characters = static_cast<int>(current.size());
        co_await wait(0.1);
    }
}

stage::TimedRoutine FridgeScene::refrigerator_btn() {
    find(recipe_.hint).sprite().visible = false;
    co_await wait(0.2);

    find("Refrigerator_Door_Close").set_active(false);
    find("Refrigerator_Door_Open").sprite().visible = true;
    for (std::string_view object : fridge_objects) drag(find(object));
}

void FridgeScene::per_frame() {
    // The count stays at 5 afterwards, so helper keeps the ending from starting anew in every
    // frame.
    if (!helper && ing == 5) {
        helper = true;
        start_routine(wait1());
    }
}

stage::TimedRoutine FridgeScene::wait1() {
    play_sound("Winning_Sound");
    find("Fragments").particles().play();
    co_await wait(0.5);

    move_to(find("Next_Button"), stage::Vec2{2.56f, 4.16f});
}

stage::TimedRoutine FridgeScene::next_btn() {
    GameManager::Instance().scene_manage = 0;
    co_await wait(0.5);

    flow().load_next(Advert::None);
}

SceneTwo::SceneTwo() : FridgeScene(cake_fridge) {}

}  // namespace game
