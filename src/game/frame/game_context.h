#pragma once

namespace ads {
class AdsSdk;
}

namespace platform {
class SoundChoiceStore;
}

namespace stage {
class PhotoTaker;
}

namespace game {

class ParentalGate;
class GrownUpsCorner;
struct Settings;

// What components get from outside the scene: the product's settings, the advertising SDK,
// where the player's sound choice is kept (none: for this run only), the grown-up gate
// (none: everything goes through, as with the gate off) and the camera of the end menus (none:
// the photo button says it cannot take one).
// Factories capture it: registry.add("Mediation", [&ctx] { return std::make_unique<Mediation>(ctx); }).
struct GameContext {
    const Settings& settings;
    ads::AdsSdk& ads;
    const platform::SoundChoiceStore* sound_choice = nullptr;
    ParentalGate* gate = nullptr;
    stage::PhotoTaker* photos = nullptr;
    // The grown-ups' corner the menus open behind the gate (none: they offer no way there).
    GrownUpsCorner* corner = nullptr;
};

}  // namespace game
