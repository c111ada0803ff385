/*
 * Carries out the game's requests through SDL and standard output, and keeps a record of several
 * of them in public members. Refused addresses and failed SDL calls end up as log lines rather
 * than exceptions.
 */
#include "platform/sdl/sdl_services.h"

#include <array>
#include <iostream>

#include "stage/outside_address.h"

namespace platform::sdl {

void SdlServices::log(std::string_view line) {
    std::cout << line << std::endl;
    recent_.emplace_back(line);
    // The 301st line pushes out the oldest.
    if (recent_.size() > 300) recent_.pop_front();
}

void SdlServices::open_url(const std::string& address) {
    if (!stage::openable_address(address)) {
        log("not opening \"" + address + "\": only https and store addresses go to the browser");
        return;
    }
    // Recorded before the opener is tried, so an address stays listed even when opening fails.
    opened.push_back(address);
    // SDL starts the desktop's opener with the address as its one argument: no shell in between.
    if (SDL_OpenURL(address.c_str()) != 0) log("cannot open " + address + ": " + SDL_GetError());
}

void SdlServices::request_review() {
    ++reviews;
    log("review prompt");
}

void SdlServices::alert(const std::string& title, const std::string& message, const std::string& button) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), message.c_str(), 1, buttons,
                                 nullptr};
    // SDL needs somewhere to report the button, but with a single one the answer is not used.
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) log("alert \"" + title + "\": " + message);
}

}  // namespace platform::sdl
