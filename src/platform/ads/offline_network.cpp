/*
 * Plays the part of an advertising network on the game's own stage. A request marks its unit as
 * loading, with a due time on the network's clock; tick() advances that clock, finishes what is
 * due, tells the listeners, then places the overlays and reads taps on them. A full-screen unit
 * must be initialised, registered, requested and loaded before it can be shown, and one showing
 * uses it up. The advert and the consent dialog share one modal slot, with its overlay pointers
 * and pause flag, so only one of them shows at a time. Without a stage, loads and events still run
 * but nothing is drawn.
 */
#include "platform/ads/offline_network.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "stage/overlay.h"
#include "stage/stage.h"

namespace ads {
namespace {

using stage::overlay::add_button;
using stage::overlay::add_root;
using stage::overlay::add_sprite;
using stage::overlay::add_text;

// The studio's own games, whose cards the network shows (sprites "Ad_Banner_<id>", "Ad_Card_<id>").
struct StudioGame {
    // Part of the sprite names and also what the call to action receives, so changing an id means
    // renaming its pictures and checking whoever handles the action.
    std::string_view id;
    stage::MarkedText name;
};
// TRANSLATORS: the names of the studio's other games, under their pictures in its adverts; keep
// the name a game is sold under in your language.
constexpr StudioGame studio_games[] = {{"Bubble_Bakery", stage::tr_mark_ctx("game's name", "Bubble Bakery")},
                                       {"Puddle_Pets", stage::tr_mark_ctx("game's name", "Puddle Pets")}};

// The pictures of the overlays; an advertised game's banner and card are named after it.
constexpr const char* veil_sprite = "Dim_Overlay";
constexpr const char* frame_sprite = "Ad_Interstitial_Frame";
constexpr const char* close_sprite = "Button_Close";
constexpr const char* dialog_sprite = "Consent_Dialog";
constexpr const char* agree_sprite = "Button_Tick";
constexpr const char* deny_sprite = "Button_Cross";
std::string banner_sprite(const StudioGame& g) { return "Ad_Banner_" + std::string(g.id); }
std::string card_sprite(const StudioGame& g) { return "Ad_Card_" + std::string(g.id); }

// Load times are sums of frame times; this much slack lets 30 frames of 1/60 s reach 0.5 s.
constexpr double clock_slack = 1e-6;

// Used in place_banners() to inset the strip by half its size, so that it lies wholly inside the
// camera's edges.
constexpr stage::Vec2 banner_size{5.6f, 0.9f};

// Draw orders of the overlays: banner 40; advert veil 41, frame 42, card 43, close 44; consent
// veil 44, dialog 45, its answers 46.
constexpr int banner_order = 40;
// The close button may share 44 with the consent veil because the two overlays are never on screen
// together.
constexpr int advert_veil_order = 41, advert_frame_order = 42, advert_card_order = 43, advert_close_order = 44;
constexpr int consent_veil_order = 44, consent_dialog_order = 45, consent_button_order = 46;

// TRANSLATORS: the advertising consent question, asked once a grown-up has solved the gate; the
// tick and the cross are the dialog's two buttons, the menu is the main menu.
constexpr std::string_view consent_question = stage::tr_mark("Grown-ups: may the adverts in this game be picked for you? "
                                                             "Tick for yes, cross for no. You can take it back in the menu.");

}  // namespace

// Built once, on the first call, from the same names the overlays draw with; a game added to
// studio_games brings its banner and card along.
const std::vector<std::string>& OfflineNetwork::sprites() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out{veil_sprite, frame_sprite, close_sprite, dialog_sprite, agree_sprite, deny_sprite};
        for (const StudioGame& g : studio_games) {
            out.push_back(banner_sprite(g));
            out.push_back(card_sprite(g));
        }
        return out;
    }();
    return all;
}

std::vector<std::string_view> studio_game_ids() {
    std::vector<std::string_view> out;
    for (const StudioGame& g : studio_games) out.push_back(g.id);
    return out;
}

std::string_view to_string(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::Denied: return "denied";
        case ConsentStatus::DoNotTrack: return "do_not_track";
        case ConsentStatus::PotentialWhitelist: return "potential_whitelist";
        case ConsentStatus::Consented: return "consented";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "unknown";
}

std::string_view to_string(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded video";
    }
    return "advert";
}

// An enum can hold any number cast to it, so the range is tested on the integer: 0 and 6 pass, -1
// and 7 fail. It relies on the positions being numbered without gaps.
bool valid_position(BannerPosition position) {
    const int p = static_cast<int>(position);
    return p >= 0 && p <= 6;
}

// The stored answer is read before any stage is attached, so what log() is given here waits in
// early_log_ until attach().
OfflineNetwork::OfflineNetwork(NetworkOptions options, std::filesystem::path data_dir)
    : options_(options), store_(std::move(data_dir)), rng_(options.seed) {
    const ConsentStore::Loaded loaded = store_.load();
    stored_ = loaded.consent;
    if (loaded.corrupt)
        log("warning: " + loaded.note);
    else if (!loaded.note.empty())
        log("ads: " + loaded.note);
}

OfflineNetwork::~OfflineNetwork() = default;

void OfflineNetwork::attach_new(stage::Stage& stage) {
    // With no stage remembered, the comparison in attach() sees a different stage even when the
    // address is the same.
    stage_ = nullptr;
    attach(stage);
}

void OfflineNetwork::attach(stage::Stage& stage) {
    // What was drawn on another stage went with it; loaded adverts stay loaded.
    if (stage_ != &stage) {
        // A loaded banner whose strip is null gets a new strip, for the same game, the next time
        // place_banners() runs.
        for (auto& [unit, b] : banners_) b.strip = nullptr;
        overlay_ = veil_ = close_ = play_ = agree_ = deny_ = nullptr;
        modal_ = Modal::None;
        // Left true, this would let the next overlay to close unpause a game that something else
        // had paused.
        paused_game_ = false;
        taps_ = {};
    }
    stage_ = &stage;
    // The waiting lines are taken out before they are written, so attaching again does not log
    // them twice.
    for (const std::string& line : std::exchange(early_log_, {})) stage_->log(line);
}

void OfflineNetwork::log(const std::string& line) {
    if (stage_)
        stage_->log(line);
    else
        early_log_.push_back(line);
}

// Calls fn on every listener still subscribed, guarded so that a listener's error is logged and
// the network goes on. Listeners may subscribe, unsubscribe or call the network meanwhile.
template <class Fn>
void OfflineNetwork::tell(Fn&& fn) {
    // Works on a copy because a listener may change listeners_ while it is being told. The search
    // in the live list skips a listener removed by an earlier one, and one added during the event
    // first hears the next event.
    const std::vector<AdsListener*> listeners = listeners_;
    for (AdsListener* l : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        if (stage_) {
            stage_->guarded(nullptr, "an advertising event", [&] { fn(*l); });
            continue;
        }
        // Stands in for the stage's guard while none is attached, so one listener's exception does
        // not keep the event from the others.
        try {
            fn(*l);
        } catch (const std::exception& e) {
            log(std::string("error: ") + e.what() + " (an advertising event)");
        }
    }
}

void OfflineNetwork::add_listener(AdsListener& listener) {
    // A listener added twice still hears each event once. Only its address is kept, so it must be
    // removed before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void OfflineNetwork::remove_listener(AdsListener& listener) { std::erase(listeners_, &listener); }

// ---- start-up ------------------------------------------------------------------------------------

void OfflineNetwork::initialize(const std::string& banner_unit) {
    // Set before the listeners are told, so that one of them can request adverts or load the
    // consent dialog from within the event.
    initialized_ = true;
    tell([&](AdsListener& l) { l.on_sdk_initialized(banner_unit); });
}

void OfflineNetwork::register_units(AdKind kind, const std::vector<std::string>& units) {
    auto& known = registered_[kind];
    // Units add up over several calls, and a repeated one is kept once.
    for (const std::string& u : units)
        if (std::find(known.begin(), known.end(), u) == known.end()) known.push_back(u);
}

// Writes to error only when it returns false. create_banner() ignores the result and tests the
// text instead, so every failure here must set a message.
bool OfflineNetwork::ready_for(AdKind kind, const std::string& unit, std::string& error) const {
    if (!initialized_) {
        error = "the advertising SDK is not initialised";
        return false;
    }
    const auto it = registered_.find(kind);
    if (it == registered_.end() || std::find(it->second.begin(), it->second.end(), unit) == it->second.end()) {
        error = "the " + std::string(to_string(kind)) + " unit " + unit + " is not registered";
        return false;
    }
    return true;
}

// ---- banners -------------------------------------------------------------------------------------

void OfflineNetwork::create_banner(const std::string& unit, BannerPosition position) {
    std::string error;
    if (!valid_position(position))
        error = "no banner position " + std::to_string(static_cast<int>(position));
    else
        ready_for(AdKind::Banner, unit, error);
    if (!error.empty()) {
        tell([&](AdsListener& l) { l.on_ad_failed(AdKind::Banner, unit, error); });
        return;
    }
    // The strip on screen stays until the new one has loaded.
    Banner& b = banners_[unit];
    // Creating a banner again restarts its load: at clock 10.0 with the default delay of 0.3 it is
    // due at 10.3. Until then a strip already on screen moves to the new position the next time
    // banners are placed. Any earlier hide is cancelled.
    b.position = position;
    b.state = Load::Loading;
    b.ready_at = clock_ + options_.banner_load_seconds;
    b.hidden = false;
}

void OfflineNetwork::show_banner(const std::string& unit) {
    const auto it = banners_.find(unit);
    if (it != banners_.end()) it->second.hidden = false;
    place_banners();
}

void OfflineNetwork::hide_banner(const std::string& unit) {
    const auto it = banners_.find(unit);
    // Only a flag, so a banner can be hidden while it is still loading; its strip is then made
    // inactive as soon as it is built.
    if (it != banners_.end()) it->second.hidden = true;
    place_banners();
}

void OfflineNetwork::destroy_banner(const std::string& unit) {
    const auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    // The strip must go first, since the entry holds the only pointer to it. A load still under
    // way ends with the entry and reports nothing.
    remove(it->second.strip);
    banners_.erase(it);
}

// False as well for a banner that is hidden, or that waits under a full-screen advert, because
// place_banners() makes both inactive.
bool OfflineNetwork::banner_showing(const std::string& unit) const {
    const auto it = banners_.find(unit);
    return it != banners_.end() && it->second.strip && it->second.strip->active_self();
}

// Needs a stage; place_banners() has checked for one before it calls this.
stage::StageObject& OfflineNetwork::make_banner(std::size_t game) {
    const StudioGame& g = studio_games[game];
    stage::StageObject& strip = add_root(*stage_, "Ad_Banner");
    strip.add_sprite(banner_sprite(g)).order = banner_order;
    // One line in the strip's white band.
    add_text(*stage_, "Ad_Banner_Name", strip, {0.01f, 0, 0}, stage_->texts().tr(g.name), 0.34f, 3.6f, banner_order)
        .text()
        .max_lines = 1;
    return strip;
}

// Keeps each banner strip at its place on the screen as the camera's shape changes. A full-screen
// advert covers the banners as well: they wait under it, so that its close button never stands
// beside the banner's own play button.
void OfflineNetwork::place_banners() {
    if (!stage_) return;
    const stage::Camera& cam = stage_->camera();
    const stage::Vec2 c = cam.position();
    // The centres that put a strip flush with each edge. With the camera at 0 and a half width of
    // 8, left is -8 + 2.8 = -5.2 and right is 5.2; with a half height of 5, top is 5 - 0.45 =
    // 4.55.
    const float left = c.x - cam.half_width() + banner_size.x / 2, right = c.x + cam.half_width() - banner_size.x / 2;
    const float top = c.y + cam.half_height() - banner_size.y / 2, bottom = c.y - cam.half_height() + banner_size.y / 2;
    for (auto& [unit, b] : banners_) {
        // Strips are built here and not when the load finishes, so a banner that loaded without a
        // stage appears once one is attached.
        if (b.state == Load::Loaded && !b.strip) b.strip = &make_banner(b.game);
        if (!b.strip) continue;
        b.strip->set_active(!b.hidden && modal_ != Modal::Advert);
        float x = c.x, y = c.y;
        switch (b.position) {
            case BannerPosition::TopLeft: x = left, y = top; break;
            case BannerPosition::TopCenter: y = top; break;
            case BannerPosition::TopRight: x = right, y = top; break;
            case BannerPosition::Centered: break;
            case BannerPosition::BottomLeft: x = left, y = bottom; break;
            case BannerPosition::BottomCenter: y = bottom; break;
            case BannerPosition::BottomRight: x = right, y = bottom; break;
        }
        b.strip->set_position({x, y, b.strip->position().z});
    }
}

// ---- interstitials and rewarded videos ------------------------------------------------------------

// Keywords and the rewarded request's values would target a real network's adverts; the
// studio's own cards need none, so nothing of them is kept.
void OfflineNetwork::request_interstitial(const std::string& unit, const std::string&, const std::string&) {
    request_full_screen(AdKind::Interstitial, unit, interstitials_);
}

void OfflineNetwork::request_rewarded(const std::string& unit, const RewardedRequest&) {
    request_full_screen(AdKind::Rewarded, unit, rewarded_);
}

// The caller passes the map for its kind, so an interstitial and a rewarded unit of the same name
// do not share a slot.
void OfflineNetwork::request_full_screen(AdKind kind, const std::string& unit, std::map<std::string, FullScreen>& slots) {
    std::string error;
    if (!ready_for(kind, unit, error)) {
        tell([&](AdsListener& l) { l.on_ad_failed(kind, unit, error); });
        return;
    }
    // One loading or loaded per unit: asking again changes nothing.
    FullScreen& s = slots[unit];
    if (s.state != Load::Idle) return;
    s.state = Load::Loading;
    s.ready_at = clock_ + options_.interstitial_load_seconds;
}

void OfflineNetwork::show_interstitial(const std::string& unit) { show_full_screen(AdKind::Interstitial, unit, interstitials_); }

void OfflineNetwork::show_rewarded(const std::string& unit) { show_full_screen(AdKind::Rewarded, unit, rewarded_); }

// The checks form one chain, so the listeners hear only the first reason that applies. Once past
// it, the slot exists and is loaded, no other overlay is up and there is a stage, which the code
// below relies on without testing again.
void OfflineNetwork::show_full_screen(AdKind kind, const std::string& unit, std::map<std::string, FullScreen>& slots) {
    std::string error;
    const auto it = slots.find(unit);
    if (!ready_for(kind, unit, error)) {
        // error says why
    } else if (it == slots.end() || it->second.state != Load::Loaded) {
        error = "no " + std::string(to_string(kind)) + " has loaded for " + unit;
    } else if (modal_ != Modal::None) {
        error = "another advert or dialog is on screen";
    } else if (!stage_) {
        error = "no screen to show it on";
    }
    if (!error.empty()) {
        tell([&](AdsListener& l) { l.on_ad_failed(kind, unit, error); });
        return;
    }

    const StudioGame& g = studio_games[it->second.game];
    // Freed before the listeners are told, so that a request made from on_ad_shown starts the next
    // load at once.
    it->second.state = Load::Idle;
    stage::Stage& s = *stage_;
    overlay_ = &add_root(s, "Ad_Interstitial");
    veil_ = &add_sprite(s, "Ad_Veil", *overlay_, {}, veil_sprite, advert_veil_order);
    stage::StageObject& frame = add_sprite(s, "Ad_Frame", *overlay_, {0, 0.1f, 0}, frame_sprite, advert_frame_order);
    add_sprite(s, "Ad_Card", frame, {0, 1.0f, 0}, card_sprite(g), advert_card_order);
    // One line in the frame's name band.
    add_text(s, "Ad_Name", frame, {0, -1.9f, 0}, s.texts().tr(g.name), 0.5f, 4.2f, advert_card_order).text().max_lines = 1;
    close_ = &add_button(s, "Ad_Close", frame, {2.2f, 3.9f, 0}, close_sprite, advert_close_order, {0.7f, 0.7f});
    // The green play pill drawn on the frame takes taps only when it leads somewhere.
    if (call_to_action_) {
        // With no action set, play_ stays null: play_button() then returns nothing and taps on the
        // pill have no effect.
        play_ = &stage::overlay::add_child(s, "Ad_Play", frame, {0, -3.06f, 0});
        play_->add_collider().size = {2.2f, 1.0f};
    }
    fit_veil();

    // Must come before place_banners(), which hides the strips only while modal_ says that an
    // advert is up.
    modal_ = Modal::Advert;
    place_banners();
    modal_kind_ = kind;
    modal_unit_ = unit;
    // Copied from the slot because the unit may be requested again while this advert shows, and
    // that load can pick another game.
    modal_game_ = it->second.game;
    // If the game was already paused, paused_game_ stays false and closing the advert leaves it
    // paused.
    if (!s.paused()) {
        s.set_paused(true);
        paused_game_ = true;
    }
    // Told last, when the overlay and the modal state are complete, so a listener that asks what
    // is showing gets the right answer.
    tell([&](AdsListener& l) { l.on_ad_shown(kind, unit); });
}

// ---- consent -------------------------------------------------------------------------------------

GdprApplies OfflineNetwork::gdpr_applies() const {
    // A forced answer counts even before initialize(); the configured region counts only after it.
    if (stored_.gdpr_forced) return GdprApplies::Yes;
    return initialized_ ? options_.region : GdprApplies::NotYetKnown;
}

void OfflineNetwork::force_gdpr_applies() {
    if (stored_.gdpr_forced) return;
    // Set before saving, because save() writes the whole of stored_. If writing fails, the flag
    // still holds for this run.
    stored_.gdpr_forced = true;
    if (auto error = store_.save(stored_)) log("warning: " + *error);
}

void OfflineNetwork::load_consent_dialog() {
    std::string error;
    if (!initialized_)
        error = "the advertising SDK is not initialised";
    else if (gdpr_applies() != GdprApplies::Yes)
        error = "GDPR does not apply";
    if (!error.empty()) {
        tell([&](AdsListener& l) { l.on_consent_dialog_failed(error); });
        return;
    }
    // A load already under way keeps its due time, so repeated calls cannot put it off.
    if (consent_dialog_ == Load::Loading) return;
    // A dialog already loaded reports so again on the next tick.
    consent_ready_at_ = consent_dialog_ == Load::Loaded ? clock_ : clock_ + options_.consent_load_seconds;
    consent_dialog_ = Load::Loading;
}

void OfflineNetwork::show_consent_dialog() {
    std::string error;
    if (consent_dialog_ != Load::Loaded)
        error = "the consent dialog has not loaded";
    else if (modal_ != Modal::None)
        error = "another advert or dialog is on screen";
    else if (!stage_)
        error = "no screen to show it on";
    if (!error.empty()) {
        tell([&](AdsListener& l) { l.on_consent_dialog_failed(error); });
        return;
    }

    // Each showing needs a load of its own; showing the dialog again without one reports a
    // failure.
    consent_dialog_ = Load::Idle;
    stage::Stage& s = *stage_;
    overlay_ = &add_root(s, "Ad_Consent");
    veil_ = &add_sprite(s, "Ad_Consent_Veil", *overlay_, {}, veil_sprite, consent_veil_order);
    stage::StageObject& dialog = add_sprite(s, "Ad_Consent_Dialog", *overlay_, {0, 0.3f, 0}, dialog_sprite, consent_dialog_order);
    // The dialog's band holds five lines.
    add_text(s, "Ad_Consent_Text", dialog, {0, -0.03f, 0}, s.texts().tr(consent_question), 0.3f, 4.3f, consent_button_order)
        .text()
        .max_lines = 5;
    agree_ = &add_button(s, "Ad_Consent_Agree", dialog, {-1.1f, -2.0f, 0}, agree_sprite, consent_button_order, {1, 1});
    deny_ = &add_button(s, "Ad_Consent_Deny", dialog, {1.1f, -2.0f, 0}, deny_sprite, consent_button_order, {1, 1});
    fit_veil();

    // Unlike an advert, the dialog leaves the banners active; they lie beneath its veil, at draw
    // order 40 against 44.
    modal_ = Modal::Consent;
    if (!s.paused()) {
        s.set_paused(true);
        paused_game_ = true;
    }
    tell([](AdsListener& l) { l.on_consent_dialog_shown(); });
}

void OfflineNetwork::grant_consent() { set_consent(ConsentStatus::Consented); }

void OfflineNetwork::revoke_consent() { set_consent(ConsentStatus::Denied); }

void OfflineNetwork::set_consent(ConsentStatus status) {
    // Giving the same answer again neither writes the file nor tells the listeners.
    if (stored_.status == status) return;
    const ConsentStatus was = stored_.status;
    // Changed in memory first, so the answer applies for this run even when it cannot be written,
    // and listeners that ask for the status already see the new one.
    stored_.status = status;
    if (auto error = store_.save(stored_)) log("warning: the consent answer is kept for this run only: " + *error);
    tell([&](AdsListener& l) { l.on_consent_status_changed(was, status, status == ConsentStatus::Consented); });
}

// ---- the overlays on screen ------------------------------------------------------------------------

std::optional<stage::Vec2> OfflineNetwork::close_button() const {
    if (modal_ != Modal::Advert || !close_) return std::nullopt;
    return close_->collider_bounds().center();
}

std::optional<stage::Vec2> OfflineNetwork::play_button() const {
    if (modal_ != Modal::Advert || !play_) return std::nullopt;
    return play_->collider_bounds().center();
}

std::optional<stage::Vec2> OfflineNetwork::consent_button(bool agree) const {
    stage::StageObject* b = agree ? agree_ : deny_;
    // The pointer alone does not decide: the dialog must also be the overlay now showing.
    if (modal_ != Modal::Consent || !b) return std::nullopt;
    return b->collider_bounds().center();
}

// Takes the pointer by reference and clears it, so the caller is not left holding an object that
// is gone. Without a stage, clearing is all it does.
void OfflineNetwork::remove(stage::StageObject*& object) {
    if (stage_) stage::overlay::remove(*stage_, object);
    object = nullptr;
}

// The veil covers the whole screen whatever its shape.
void OfflineNetwork::fit_veil() {
    if (veil_ && stage_) stage::overlay::cover_screen(*stage_, *overlay_, *veil_);
}

// Ends either kind of overlay. The buttons and the veil were placed under overlay_, so their
// pointers are only cleared, not removed one by one.
void OfflineNetwork::close_modal() {
    remove(overlay_);
    veil_ = close_ = play_ = agree_ = deny_ = nullptr;
    // Reset before place_banners(), or the strips hidden under an advert would stay inactive.
    modal_ = Modal::None;
    place_banners();
    // Lifts only a pause that this network made.
    if (paused_game_ && stage_) stage_->set_paused(false);
    paused_game_ = false;
}

void OfflineNetwork::answer_consent(bool agree) {
    // Closing comes first, so a listener told of the new answer finds the modal slot free and may
    // show something itself.
    close_modal();
    set_consent(agree ? ConsentStatus::Consented : ConsentStatus::Denied);
}

// Needs a stage, which tick() checks. At most one tap or back press is acted on in a call.
void OfflineNetwork::track_pointer() {
    if (modal_ == Modal::None) {
        taps_.idle(*stage_);
        return;
    }
    // The back key closes an advert as its close button does; its press is used up, so the
    // scene under the advert does not go back too.
    if (modal_ == Modal::Advert && options_.back_closes_adverts && stage_->back_key_held()) {
        stage_->use_back_press();
        taps_.idle(*stage_);
        dismiss_advert(false);
        return;
    }
    // The buttons of the overlay that is not showing are null here, as is the play button when it
    // has no action.
    stage::StageObject* const buttons[] = {close_, play_, agree_, deny_};
    stage::StageObject* tapped = taps_.track(*stage_, buttons);
    // Needed because of those null entries: with the consent dialog up close_ is null, so a null
    // result would equal it below and count as a tap on the close button.
    if (!tapped) return;
    if (tapped == close_ || tapped == play_)
        dismiss_advert(tapped == play_);
    else
        answer_consent(tapped == agree_);
}

void OfflineNetwork::dismiss_advert(bool played) {
    // Copied because the listeners called below may show another advert, which overwrites the
    // modal_ fields.
    const AdKind kind = modal_kind_;
    const std::string unit = modal_unit_;
    const std::string game(studio_games[modal_game_].id);
    close_modal();
    // The reward is told before the dismissal, and it does not depend on how the advert was
    // closed: the close button, the play button and the back key all earn it.
    if (kind == AdKind::Rewarded) tell([&](AdsListener& l) { l.on_rewarded_completed(unit, "Sprinkles", 1); });
    tell([&](AdsListener& l) { l.on_ad_dismissed(kind, unit); });
    // Runs last, once the overlay is gone and the listeners have been told. The action is looked
    // up now, so one replaced while the advert was up is the one that runs.
    if (played && call_to_action_ && stage_) call_to_action_(*stage_, game);
}

void OfflineNetwork::finish_loads() {
    // Listeners may create or destroy banners and request adverts, which changes the maps walked
    // below. Events are therefore collected first and told after the loops, when every due load
    // already has its new state.
    std::vector<std::function<void()>> events;
    // With ready_at 0.5, a clock of 0.4999995 is already due.
    auto due = [&](double at) { return clock_ + clock_slack >= at; };
    // Both ends of the distribution are included, hence the - 1: two games give 0 or 1. Unfilled
    // loads draw no number, so they do not shift the sequence that the seed gives.
    auto pick = [&] { return std::uniform_int_distribution<std::size_t>(0, std::size(studio_games) - 1)(rng_); };

    for (auto& [unit, b] : banners_) {
        if (b.state != Load::Loading || !due(b.ready_at)) continue;
        // Copied for the event, which runs after the loop; by then an earlier event may have
        // destroyed this banner, and its key with it.
        const std::string u = unit;
        // The old strip goes whether or not the request is filled. After a fill, place_banners()
        // builds the new one; without it, the banner's place stays empty.
        remove(b.strip);
        if (options_.fill) {
            b.state = Load::Loaded;
            b.game = pick();
            events.push_back([this, u] { tell([&](AdsListener& l) { l.on_ad_loaded(AdKind::Banner, u); }); });
        } else {
            b.state = Load::Idle;
            events.push_back([this, u] { tell([&](AdsListener& l) { l.on_ad_failed(AdKind::Banner, u, "no fill"); }); });
        }
    }
    for (auto* slots : {&interstitials_, &rewarded_}) {
        // Both maps have the same type, so the kind is told by which map's address this is.
        const AdKind kind = slots == &interstitials_ ? AdKind::Interstitial : AdKind::Rewarded;
        for (auto& [unit, s] : *slots) {
            if (s.state != Load::Loading || !due(s.ready_at)) continue;
            const std::string u = unit;
            if (options_.fill) {
                s.state = Load::Loaded;
                s.game = pick();
                events.push_back([this, kind, u] { tell([&](AdsListener& l) { l.on_ad_loaded(kind, u); }); });
            } else {
                s.state = Load::Idle;
                events.push_back([this, kind, u] { tell([&](AdsListener& l) { l.on_ad_failed(kind, u, "no fill"); }); });
            }
        }
    }
    // The dialog is not an advert, so it loads whatever the fill option says.
    if (consent_dialog_ == Load::Loading && due(consent_ready_at_)) {
        consent_dialog_ = Load::Loaded;
        events.push_back([this] { tell([](AdsListener& l) { l.on_consent_dialog_loaded(); }); });
    }
    for (const auto& e : events) e();
}

// Loads finish first, so a banner that has just loaded, or an advert a listener shows in response,
// is placed in the same call. Taps are read last, after the veil has been fitted to the camera.
// The clock and the loads go on without a stage, and seconds is added as given, whether the game
// is paused or not.
void OfflineNetwork::tick(double seconds) {
    clock_ += seconds;
    finish_loads();
    if (!stage_) return;
    place_banners();
    fit_veil();
    track_pointer();
}

}  // namespace ads
