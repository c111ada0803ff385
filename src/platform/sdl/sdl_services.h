#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "stage/services.h"

namespace platform::sdl {

// The window build's services: the log on standard output, outside addresses in the system's
// browser, a one-button message box, quitting the loop. The store's review prompt is only
// logged here; a phone build asks its store.
class SdlServices final : public stage::Services {
public:
    void set_window(SDL_Window* window) { window_ = window; }

    void log(std::string_view line) override;
    void open_url(const std::string& address) override;
    void quit() override { quit_requested = true; }
    void request_review() override;
    void alert(const std::string& title, const std::string& message, const std::string& button) override;

    // The last lines logged, newest last (a few hundred at most).
    const std::deque<std::string>& recent_lines() const { return recent_; }

    bool quit_requested = false;
    int reviews = 0;
    std::vector<std::string> opened;  // addresses handed to the browser

private:
    SDL_Window* window_ = nullptr;
    std::deque<std::string> recent_;
};

}  // namespace platform::sdl
