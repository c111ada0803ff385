#pragma once

#include <string_view>

#include "stage/component.h"

namespace game {

// Keeps its music object across scene changes, so that the music the main menu starts goes on
// in every later scene.
class BgSoundScript final : public stage::Component {
public:
    static constexpr std::string_view type_name = "BgSoundScript";
    void start() override;
};

}  // namespace game
