#pragma once

namespace stage {
class Stage;
}

namespace game {

// All the scene flow asks of the advertising service: a full-screen advert after a scene
// change. The service (a component of the first scene, kept across scene changes) implements
// it; the flow finds it on the stage and knows nothing more of adverts.
class InterstitialAdverts {
public:
    virtual void ShowInterstitial() = 0;

protected:
    InterstitialAdverts() = default;
    InterstitialAdverts(const InterstitialAdverts&) = default;
    InterstitialAdverts& operator=(const InterstitialAdverts&) = default;
    ~InterstitialAdverts() = default;
};

// The advertising service running on the stage, or a std::runtime_error saying none is
// running (which ends the handler or routine at that call, as a missing object does).
InterstitialAdverts& running_adverts(stage::Stage& stage);

}  // namespace game
