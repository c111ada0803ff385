#pragma once

#include <string_view>

#include "stage/component.h"

namespace game {

struct GameContext;

// The sound button of the main menu and of the pause menu: a tap switches the music and every
// sound off or on, for the whole game, and keeps the choice for the next run. Its face shows
// which it is, a speaker with sound waves or a speaker with a cross, whichever button changed it.
class SoundButton final : public stage::Component {
public:
    static constexpr std::string_view type_name = "SoundButton";
    static constexpr std::string_view on_sprite = "Sound_On";
    static constexpr std::string_view off_sprite = "Sound_Off";

    explicit SoundButton(const GameContext& context) : context_(context) {}

    void handlers(stage::Handlers& h) override;
    void needs(stage::SceneNeeds& needs) override;
    void start() override;
    void update() override;

    void sound_btn();

private:
    void show_face();

    const GameContext& context_;
};

}  // namespace game
