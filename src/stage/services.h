#pragma once

#include <string>
#include <string_view>

namespace stage {

// What the platform provides to the game: the log, outside addresses, quitting, the store's
// review prompt and a one-button alert. The window build and the headless recorders implement it.
class Services {
public:
    virtual ~Services() = default;
    virtual void log(std::string_view line) = 0;
    virtual void open_url(const std::string& address) = 0;
    virtual void quit() = 0;
    virtual void request_review() = 0;
    virtual void alert(const std::string& title, const std::string& message, const std::string& button) = 0;
};

}  // namespace stage
