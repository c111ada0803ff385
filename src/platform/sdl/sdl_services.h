#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/catalogue.h"
#include "stage/services.h"

namespace platform::sdl {

// The window build's services: the log on standard output, outside addresses in the system's
// browser, a one-button message box, quitting the loop. A computer has no store review prompt:
// the game's store page stands in for it, and where no page can show, a message box says that
// rating is done on the phone. A button that leads outside never stays silent.
class SdlServices final : public stage::Services {
public:
    // How the desktop opens an address and shows a message; SDL's by default, others in tests.
    struct Desktop {
        // True when the address was handed to the browser; else false, with why in `error`.
        std::function<bool(const std::string& address, std::string& error)> open;
        // True when the message showed.
        std::function<bool(const std::string& title, const std::string& message, const std::string& button)> message;
    };

    SdlServices();
    explicit SdlServices(Desktop desktop) : desktop_(std::move(desktop)) {}
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    void set_window(SDL_Window* window) { window_ = window; }
    void set_desktop(Desktop desktop) { desktop_ = std::move(desktop); }
    // Where the log goes instead of standard output (the lines are still kept as recent ones).
    void set_log(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
    // The game's page in the store (the settings name it), where the review prompt leads here.
    void set_store_page(std::string address) { store_page_ = std::move(address); }
    // The texts its own messages are said in (none: English).
    void set_texts(std::shared_ptr<const stage::Catalogue> texts);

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
    bool open_in_browser(const std::string& address);

    Desktop desktop_;
    SDL_Window* window_ = nullptr;
    std::string store_page_;
    std::shared_ptr<const stage::Catalogue> texts_ = std::make_shared<const stage::Catalogue>();
    std::deque<std::string> recent_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace platform::sdl
