#pragma once

#include <string>
#include <string_view>

#include "stage/component.h"

namespace game {

struct AccountLinks;
struct GameContext;
struct Settings;

// The main menu's controller: music, the cones and the play button coming in, the hopping
// more-games button, the banner, the consent button, and the buttons' routines.
class MainMenu final : public stage::Component {
public:
    static constexpr std::string_view type_name = "MainMenu";

    explicit MainMenu(const GameContext& context);

    void fields(stage::Fields& f) override;
    void handlers(stage::Handlers& h) override;
    void start() override;
    void update() override;

    stage::TimedRoutine animation1();
    void gdpr();
    stage::TimedRoutine play_btn();
    stage::TimedRoutine more_btn();
    stage::TimedRoutine privacy_btn();
    // The cog: the grown-ups' corner, behind the grown-up gate.
    void corner();

    // The consent button: shown only while the player's advertising consent stands.
    stage::StageObject* revokeConsent = nullptr;

private:
    stage::TimedRoutine intro();
    void start_music();
    const AccountLinks& menu_links() const;
    void open_behind_gate(const std::string& what, const std::string& address);

    const GameContext& context_;
    const Settings& settings_;
};

}  // namespace game
