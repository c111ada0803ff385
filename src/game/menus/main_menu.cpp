#include "game/menus/main_menu.h"

#include <stdexcept>

#include "game/ads/mediation.h"
#include "game/frame/game_context.h"
#include "game/frame/parental_gate.h"
#include "game/frame/scene_flow.h"
#include "game/menus/grownups_corner.h"
#include "game/menus/links_fun.h"
#include "game/settings.h"
#include "stage/stage.h"

namespace game {

using stage::Ease;
using stage::TimedRoutine;
using stage::Vec2;
using stage::Vec3;

MainMenu::MainMenu(const GameContext& context) : context_(context), settings_(context.settings) {}

void MainMenu::fields(stage::Fields& f) { f.object("revokeConsent", revokeConsent); }

void MainMenu::handlers(stage::Handlers& h) {
    using Way = stage::Handlers::Way;
    h.add("gdpr", this, &MainMenu::gdpr, Way::Outside);
    h.add("play_btn", this, &MainMenu::play_btn);
    h.add("more_btn", this, &MainMenu::more_btn, Way::Outside);
    h.add("privacy_btn", this, &MainMenu::privacy_btn, Way::Outside);
    h.add("corner", this, &MainMenu::corner, Way::Outside);
}

void MainMenu::start() { start_routine(intro()); }

TimedRoutine MainMenu::intro() {
    start_music();

    start_routine(animation1());
    co_await wait(0.5);

    scale_to(find("Cone1"), Vec2{1, 1}).ease(Ease::OutBounce);
    co_await wait(0.5);

    scale_to(find("Cone2"), Vec2{1, 1}).ease(Ease::OutBounce);
    co_await wait(0.5);

    local_jump(find("Play_Button"), Vec3{-0.28f, -1.86f, 0}, 2, 1, 0.5f).ease(Ease::Linear);

    Mediation::Service().ShowBanner();
}

// The music objects survive scene changes, so on a later visit they are the ones of the first:
// each visit while the first track plays moves on to the second, and back again.
void MainMenu::start_music() {
    stage::AudioSource& first = find("BGSound1").audio();
    stage::AudioSource& second = find("BGSound2").audio();
    if (!first.is_playing()) {
        first.play();
        second.stop();
        first.set_volume(1);
        log("BGSound1");
    } else if (!second.is_playing()) {
        second.play();
        first.stop();
        second.set_volume(1);
        log("BGSound2");
    }
}

// Clang takes the last step for endless recursion; it starts the next hop as a routine of its own
// (which runs to its first wait) and ends.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
TimedRoutine MainMenu::animation1() {
    co_await wait(0.5);

    // The button rests where it jumps to, so it hops three times in place.
    local_jump(find("More_Games"), Vec3{-2.18f, -3.16f, 0}, 1, 3, 1.5f).ease(Ease::Linear);
    co_await wait(2.5);

    start_routine(animation1());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void MainMenu::update() {
    if (!revokeConsent) throw std::runtime_error("MainMenu: the scene sets no revokeConsent button");
    switch (Mediation::Service().CurrentConsentStatus()) {
        case ads::ConsentStatus::Consented: revokeConsent->set_active(true); break;
        case ads::ConsentStatus::Unknown:
        case ads::ConsentStatus::Denied: revokeConsent->set_active(false); break;
        case ads::ConsentStatus::DoNotTrack:
        case ads::ConsentStatus::PotentialWhitelist: break;
    }
}

// Taking the consent back is a grown-up's answer too.
void MainMenu::gdpr() {
    Mediation& service = Mediation::Service();
    behind_gate(context_, "revoking the advertising consent", [&service] { service.RevokeConsent(); });
}

void MainMenu::corner() { open_corner(context_); }

TimedRoutine MainMenu::play_btn() {
    co_await wait(0.5);

    SceneFlow(stage()).load_next(Advert::None);
}

// The main menu's account is Zany_Play_Barn: the same addresses its Links_Fun would hold.
const AccountLinks& MainMenu::menu_links() const {
    const AccountLinks* links = links_of(settings_, Links_Fun::SelectAccount::Zany_Play_Barn);
    if (!links) throw std::runtime_error("the settings have no links for the account Zany_Play_Barn");
    return *links;
}

void MainMenu::open_behind_gate(const std::string& what, const std::string& address) {
    stage::Services& services = stage().services();
    behind_gate(context_, what, [&services, address] { services.open_url(address); });
}

TimedRoutine MainMenu::more_btn() {
    co_await wait(0.3);

    open_behind_gate("the more-games page", menu_links().more);
}

TimedRoutine MainMenu::privacy_btn() {
    co_await wait(0.3);

    open_behind_gate("the privacy page", menu_links().privacy);
}

}  // namespace game
