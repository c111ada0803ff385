/*
 * Carries the game's requests to the desktop: log lines, outside addresses, the review prompt and
 * message boxes. Addresses and messages go through the two functions in desktop_, so replacing
 * those redirects them all. Both open_url and request_review try the browser through
 * open_in_browser and fall back to alert, which in turn falls back to the log.
 */
#include "platform/sdl/sdl_services.h"

#include <array>
#include <iostream>

#include "stage/outside_address.h"

namespace platform::sdl {
namespace {

// Kept untranslated here and passed through texts_->tr at each use, so a later set_texts still
// changes the title.
constexpr std::string_view game_title = stage::tr_mark("Sprinkle Kitchen");

std::string said(std::string_view text) { return std::string(text); }

// Searching backwards from position 0 can match only at the very start.
bool https(const std::string& address) { return address.rfind("https://", 0) == 0; }

}  // namespace

SdlServices::SdlServices()
    : desktop_{[](const std::string& address, std::string& error) {
                   // SDL starts the desktop's opener with the address as its one argument: no shell in between.
                   if (SDL_OpenURL(address.c_str()) == 0) return true;
                   error = SDL_GetError();
                   return false;
               },
               [this](const std::string& title, const std::string& message, const std::string& button) {
                   // The one button answers both Return and Escape, so which was pressed is not
                   // passed on. window_ is read when the box opens, so a window set after
                   // construction still becomes its parent.
                   const SDL_MessageBoxButtonData buttons[] = {
                       {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
                   const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), message.c_str(), 1,
                                                buttons, nullptr};
                   int pressed = 0;
                   return SDL_ShowMessageBox(&box, &pressed) == 0;
               }} {}

void SdlServices::log(std::string_view line) {
    if (sink_) sink_(line);
    else std::cout << line << std::endl;
    recent_.emplace_back(line);
    // The 301st line pushes out the oldest.
    if (recent_.size() > 300) recent_.pop_front();
}

bool SdlServices::open_in_browser(const std::string& address) {
    std::string error;
    if (!desktop_.open(address, error)) {
        log("cannot open " + address + ": " + error);
        return false;
    }
    // Only addresses the desktop accepted are recorded; a failed one leaves a log line instead.
    opened.push_back(address);
    return true;
}

void SdlServices::open_url(const std::string& address) {
    if (!stage::openable_address(address)) {
        log("not opening \"" + address + "\": only https and store addresses go to the browser");
        return;
    }
    // The store's own scheme has no opener on a computer.
    if (!https(address)) {
        log("not opening " + address + " here: it is the phone's app store");
        return alert(said(texts_->tr(game_title)), said(texts_->tr("This page opens in the app store of a phone or tablet.")),
                     said(texts_->tr("OK")));
    }
    if (!open_in_browser(address))
        // TRANSLATORS: %1$s is the page's address.
        alert(said(texts_->tr(game_title)), stage::format_text(texts_->tr("The page could not be opened: %1$s"), {address}),
              said(texts_->tr("OK")));
}

void SdlServices::request_review() {
    ++reviews;
    log("review prompt");
    // openable_address also lets store addresses through, which have no opener here, so https is
    // required as well. With no such page, or when opening it fails, control falls through to the
    // message.
    if (https(store_page_) && stage::openable_address(store_page_)) {
        log("review prompt: the game's store page instead, where it can be rated");
        if (open_in_browser(store_page_)) return;
    }
    // TRANSLATORS: the title of the message a computer shows instead of the store's review prompt.
    alert(said(texts_->tr("Rate Sprinkle Kitchen")),
          said(texts_->tr("Rating is for the phone and tablet version: rate Sprinkle Kitchen in the app store of your phone or "
                          "tablet.")),
          said(texts_->tr("OK")));
}

void SdlServices::set_texts(std::shared_ptr<const stage::Catalogue> texts) {
    // Null becomes an empty catalogue, so texts_ can be used everywhere without a check.
    texts_ = texts ? std::move(texts) : std::make_shared<const stage::Catalogue>();
}

void SdlServices::alert(const std::string& title, const std::string& message, const std::string& button) {
    if (!desktop_.message(title, message, button)) log("alert \"" + title + "\": " + message);
}

}  // namespace platform::sdl
