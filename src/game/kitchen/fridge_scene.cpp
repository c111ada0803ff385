#include "game/kitchen/fridge_scene.h"

#include "game/frame/game_manager.h"
#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace game {

void FridgeScene::fields(stage::Fields& f) { f.text("full", full); }

void FridgeScene::handlers(stage::Handlers& h) {
    h.add("refrigerator_btn", this, &FridgeScene::refrigerator_btn);
    h.add("next_btn", this, &FridgeScene::next_btn);
}

void FridgeScene::needs(stage::SceneNeeds& needs) {
    DragHost::needs(needs);
    for (std::string_view name : {"Text", "Refrigerator_Door_Close", "Refrigerator_Door_Open", "Fragments",
                                  "Next_Button", "Winning_Sound"})
        needs.object(name, "the fridge");
    needs.object(recipe_.hint, "the fridge (door hint)");
    for (std::string_view object : fridge_objects) needs.object(object, "the fridge (its contents)");
}

void FridgeScene::start() { start_routine(opening()); }

stage::TimedRoutine FridgeScene::opening() {
    GameManager::Instance().scene_manage = 1;
    start_routine(text_timer());
    co_await wait(3);

    find("Text").set_active(false);
    find("Refrigerator_Door_Close").button().enabled = true;
    find(recipe_.hint).sprite().visible = true;
}

// The label holds the whole instruction from the start and shows it letter by letter, so the
// letters already shown stay where they are while the rest comes.
// A letter is a character, not a byte: a translation's accented or other letters take one step
// each, however many bytes of UTF-8 they are.
stage::TimedRoutine FridgeScene::text_timer() {
    int letters = 0;
    for (std::size_t i = 0; i <= full.size(); ++i) {
        if (i < full.size() && (static_cast<unsigned char>(full[i]) & 0xc0) == 0x80) continue;
        current = full.substr(0, i);
        stage::TextLabel& label = find("Text").text();
        label.text = full;
        label.visible_characters = letters++;
        co_await wait(0.1);
    }
}

stage::TimedRoutine FridgeScene::refrigerator_btn() {
    // The door opens once: a second tap before it has swung open would find no door to open.
    find("Refrigerator_Door_Close").button().enabled = false;
    find(recipe_.hint).sprite().visible = false;
    co_await wait(0.2);

    find("Refrigerator_Door_Close").set_active(false);
    find("Refrigerator_Door_Open").sprite().visible = true;
    for (std::string_view object : fridge_objects) drag(find(object));
}

void FridgeScene::per_frame() {
    if (!helper && ing == 5) {
        helper = true;
        start_routine(wait1());
    }
}

stage::TimedRoutine FridgeScene::wait1() {
    play_sound("Winning_Sound");
    find("Fragments").particles().play();
    co_await wait(0.5);

    bring_in(find("Next_Button"), {2.56f, 4.16f});
}

stage::TimedRoutine FridgeScene::next_btn() {
    GameManager::Instance().scene_manage = 0;
    co_await wait(0.5);

    flow().load_next(Advert::None);
}

}  // namespace game
