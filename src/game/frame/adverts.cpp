/*
 * Searches the stage for the advertising service anew at each call and turns a null result into an
 * exception.
 */
#include "game/frame/adverts.h"

#include <stdexcept>

#include "stage/stage.h"

namespace game {

InterstitialAdverts& running_adverts(stage::Stage& stage) {
    InterstitialAdverts* service = stage.find_component<InterstitialAdverts>();
    if (!service) throw std::runtime_error("no advertising service (Mediation) is running");
    return *service;
}

}  // namespace game
