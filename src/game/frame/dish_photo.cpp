#include "game/frame/dish_photo.h"

#include "game/frame/game_context.h"
#include "stage/photo.h"
#include "stage/printable_text.h"
#include "stage/stage.h"

namespace game {
namespace {

// The pictures folder comes from the environment and the player's own files, and the reason a
// photo was not kept names it: both reach the log escaped, and cut where no real folder reaches.
constexpr std::size_t max_shown = 300;

}  // namespace

DishPhoto take_dish_photo(const GameContext& context, stage::Stage& stage, std::string_view dish) {
    const std::string not_kept = "photo of the dish not kept: ";
    if (!context.photos) return {false, not_kept + "there is no camera here"};
    const stage::StageObject* subject = stage.try_find(dish);
    if (!subject) return {false, not_kept + "no \"" + std::string(dish) + "\" in scene \"" + stage.scene_name() + "\""};
    const stage::PhotoTaker::Kept photo = context.photos->take(stage, *subject);
    if (!photo.kept()) return {false, not_kept + stage::printable_text(photo.fault, max_shown)};
    return {true, "photo of the dish kept: " + stage::printable_text(photo.file.string(), max_shown)};
}

}  // namespace game
