#include "game/menus/grownups_corner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/frame/game_context.h"
#include "game/frame/parental_gate.h"
#include "game/settings.h"
#include "platform/files/sound_choice.h"
#include "stage/catalogue.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::overlay::add_button;
using stage::overlay::add_root;
using stage::overlay::add_sprite;
using stage::overlay::add_text;

// Draw orders: the gate's (50-53), which never shows at the same time.
constexpr int veil_order = 50, panel_order = 51, key_order = 52, label_order = 53;

constexpr const char* veil_sprite = "Dim_Overlay";
constexpr const char* panel_sprite = "Gate_Panel";
constexpr const char* close_sprite = "Button_Back_To_Game";
constexpr const char* on_sprite = "Button_Tick";
constexpr const char* off_sprite = "Button_Cross";
constexpr const char* sound_on_sprite = "Sound_On";
constexpr const char* sound_off_sprite = "Sound_Off";
constexpr const char* less_sprite = "Corner_Less";
constexpr const char* more_sprite = "Corner_More";
constexpr const char* next_start_sprite = "Corner_Next_Start";

// The rows down the panel, under its band; each a picture, a few words and its keys.
constexpr float row_top = 0.62f, row_gap = 0.8f;
constexpr float picture_x = -1.85f, words_x = -0.65f, words_width = 1.5f;
constexpr float toggle_x = 1.33f, less_x = 0.6f, value_x = 1.33f, more_x = 2.06f;
constexpr float toggle_scale = 0.72f, key_size = 0.7f;
constexpr float words_size = 0.2f;

float row_y(int row) { return row_top - row_gap * static_cast<float>(row); }

// Each language by its own name in Latin letters, which every screen's fonts draw; the language
// spoken now is shown in its own letters, from its catalogue.
struct LanguageName {
    const char* code;
    const char* name;
};
constexpr std::array<LanguageName, 11> language_names{{
    {"en", "English"},   {"de", "Deutsch"}, {"fr", "Français"},  {"es", "Español"}, {"it", "Italiano"}, {"pt_BR", "Português"},
    {"pl", "Polski"},    {"tr", "Türkçe"},  {"ja", "Nihongo"},   {"zh_CN", "Zhongwen"}, {"ar", "Arabiya"},
}};

std::string seconds_text(const stage::Catalogue& texts, double s) {
    char number[16];
    std::snprintf(number, sizeof number, s == std::floor(s) ? "%.0f" : "%.1f", s);
    // TRANSLATORS: a number of seconds in the grown-ups' corner ("1.5 s"); %1$s is the number.
    return stage::format_text(texts.tr("%1$s s"), {number});
}

// The nearest of the steps to v, moved by `by` places and held at the ends.
double stepped(const std::vector<double>& steps, double v, int by) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::abs(steps[i] - v) < std::abs(steps[at] - v)) at = i;
    const auto moved = std::clamp<long>(static_cast<long>(at) + by, 0, static_cast<long>(steps.size()) - 1);
    return steps[static_cast<std::size_t>(moved)];
}

}  // namespace

void open_corner(const GameContext& context) {
    GrownUpsCorner* corner = context.corner;
    if (!corner) return;
    behind_gate(context, "the grown-ups' corner", [corner] { corner->open(); });
}

const std::vector<double>& GrownUpsCorner::scan_steps() {
    static const std::vector<double> all{1, 1.5, 2, 2.5, 3, 3.5, 4};
    return all;
}

const std::vector<double>& GrownUpsCorner::hint_waits() {
    static const std::vector<double> all{2, 3, 5, 8, 12, 20, 30, 60};
    return all;
}

const std::vector<std::string>& GrownUpsCorner::sprites() {
    static const std::vector<std::string> all{veil_sprite,      panel_sprite,       close_sprite,     on_sprite,
                                              off_sprite,       sound_on_sprite,    sound_off_sprite, less_sprite,
                                              more_sprite,      next_start_sprite,  "Corner_Tap",     "Corner_Switch",
                                              "Corner_Hint_Wait", "Corner_Language", "Corner_Button"};
    return all;
}

GrownUpsCorner::GrownUpsCorner(Settings& settings, const platform::SoundChoiceStore* sound_choice,
                               const platform::CornerChoicesStore& store)
    : settings_(settings), sound_choice_(sound_choice), store_(store) {
    choices_ = {settings.tap_to_place, settings.switch_scanning, settings.scan_step_s, settings.hint_wait_s, ""};
    languages_ = {"", "en"};
}

std::string GrownUpsCorner::load() {
    const platform::CornerChoices defaults{settings_.tap_to_place, settings_.switch_scanning, settings_.scan_step_s,
                                           settings_.hint_wait_s, ""};
    platform::CornerChoicesStore::Loaded kept = store_.load(defaults);
    choices_ = kept.choices;
    at_start_ = choices_.language;
    settings_.tap_to_place = choices_.tap_to_place;
    settings_.switch_scanning = choices_.switch_scanning;
    settings_.scan_step_s = choices_.scan_step_s;
    settings_.hint_wait_s = choices_.hint_wait_s;
    return kept.note;
}

void GrownUpsCorner::set_languages(std::vector<std::string> codes, std::string spoken) {
    languages_ = {"", "en"};
    for (std::string& code : codes)
        if (code != "en" && platform::keepable_language_code(code)) languages_.push_back(std::move(code));
    spoken_ = std::move(spoken);
}

std::string GrownUpsCorner::language_name(const std::string& code) {
    for (const LanguageName& n : language_names)
        if (code == n.code) return n.name;
    return code;
}

void GrownUpsCorner::attach_new(stage::Stage& stage) {
    stage_ = nullptr;
    attach(stage);
}

void GrownUpsCorner::attach(stage::Stage& stage) {
    if (stage_ != &stage) {
        root_ = veil_ = close_ = sound_ = sound_picture_ = tap_ = scan_ = nullptr;
        step_less_ = step_more_ = step_value_ = wait_less_ = wait_more_ = wait_value_ = nullptr;
        language_less_ = language_more_ = language_value_ = next_start_ = next_start_text_ = nullptr;
        paused_game_ = false;
        taps_ = {};
    }
    stage_ = &stage;
}

void GrownUpsCorner::open() {
    if (!stage_ || showing()) return;
    show();
    stage_->log("grown-ups' corner: opened");
}

void GrownUpsCorner::show() {
    stage::Stage& s = *stage_;
    // What the game does now, whoever switched it last (the command line, a script): the corner
    // shows it and keeps it with the next change.
    choices_.tap_to_place = s.tap_place().on();
    choices_.switch_scanning = settings_.switch_scanning;
    choices_.scan_step_s = settings_.scan_step_s;
    choices_.hint_wait_s = settings_.hint_wait_s;
    const stage::Catalogue& texts = s.texts();
    root_ = &add_root(s, "Corner");
    veil_ = &add_sprite(s, "Corner_Veil", *root_, {}, veil_sprite, veil_order);
    stage::StageObject& panel = add_sprite(s, "Corner_Panel", *root_, {0, 0.1f, 0}, panel_sprite, panel_order);
    // TRANSLATORS: the title of the grown-ups' corner, where a parent sets how the child plays.
    add_text(s, "Corner_Title", panel, {0, 2.35f, 0}, texts.tr("For grown-ups"), 0.36f, 4.2f, label_order).text().max_lines = 1;
    next_start_ = &add_sprite(s, "Corner_Next_Start", panel, {-1.75f, 1.58f, 0}, next_start_sprite, key_order);
    next_start_text_ = &add_text(s, "Corner_Next_Start_Text", panel, {0.35f, 1.58f, 0}, "", words_size, 3.6f, label_order);
    next_start_text_->text().max_lines = 2;
    close_ = &add_button(s, "Corner_Close", panel, {-2.05f, 3.3f, 0}, close_sprite, key_order, {0.9f, 0.9f});

    auto picture = [&](int row, const char* name, const char* sprite) {
        add_sprite(s, name, panel, {picture_x, row_y(row), 0}, sprite, key_order).set_scale({0.8f, 0.8f, 1});
    };
    auto words = [&](int row, const char* name, std::string_view text) {
        stage::StageObject& o = add_text(s, name, panel, {words_x, row_y(row), 0}, text, words_size, words_width, label_order);
        o.text().max_lines = 2;
    };
    auto toggle = [&](int row, const char* name) {
        stage::StageObject& o = add_button(s, name, panel, {toggle_x, row_y(row), 0}, on_sprite, key_order, {0.9f, 0.78f});
        o.set_scale({toggle_scale, toggle_scale, 1});
        return &o;
    };
    auto keys = [&](int row, const char* name, stage::StageObject*& less, stage::StageObject*& value, stage::StageObject*& more) {
        const std::string n = name;
        less = &add_button(s, "Corner_" + n + "_Less", panel, {less_x, row_y(row), 0}, less_sprite, key_order, {key_size, 0.78f});
        more = &add_button(s, "Corner_" + n + "_More", panel, {more_x, row_y(row), 0}, more_sprite, key_order, {key_size, 0.78f});
        // No wider than the gap between the keys (0.76), so a long language name never runs under them.
        value = &add_text(s, "Corner_" + n + "_Value", panel, {value_x, row_y(row), 0}, "", words_size, 0.7f, label_order);
        value->text().max_lines = 1;
    };

    // The sound row's picture is the face of the menus' sound button, on or off as it is now.
    sound_picture_ = &add_sprite(s, "Corner_Sound_Picture", panel, {picture_x, row_y(0), 0}, sound_on_sprite, key_order);
    sound_picture_->set_scale({0.7f, 0.7f, 1});
    sound_ = toggle(0, "Corner_Sound");
    // TRANSLATORS: a choice in the grown-ups' corner: the game's music and sounds.
    words(0, "Corner_Sound_Words", texts.tr("Sound"));

    picture(1, "Corner_Tap_Picture", "Corner_Tap");
    // TRANSLATORS: a choice in the grown-ups' corner: a tap picks a thing up and a tap on its place puts it there.
    words(1, "Corner_Tap_Words", texts.tr("Tap to pick up, tap to place"));
    tap_ = toggle(1, "Corner_Tap_To_Place");

    picture(2, "Corner_Switch_Picture", "Corner_Switch");
    // TRANSLATORS: a choice in the grown-ups' corner: a highlight moves by itself and one switch (Space or Enter) chooses.
    words(2, "Corner_Switch_Words", texts.tr("Play with one switch"));
    scan_ = toggle(2, "Corner_Switch_Scanning");

    picture(3, "Corner_Step_Picture", "Corner_Hint_Wait");
    // TRANSLATORS: a choice in the grown-ups' corner: how long the one-switch highlight stays on each thing.
    words(3, "Corner_Step_Words", texts.tr("Highlight stays"));
    keys(3, "Step", step_less_, step_value_, step_more_);

    picture(4, "Corner_Wait_Picture", "Corner_Hint_Wait");
    // TRANSLATORS: a choice in the grown-ups' corner: how long the game waits before its hand shows the next step.
    words(4, "Corner_Wait_Words", texts.tr("Wait before a hint"));
    keys(4, "Wait", wait_less_, wait_value_, wait_more_);

    picture(5, "Corner_Language_Picture", "Corner_Language");
    // TRANSLATORS: a choice in the grown-ups' corner: the language of the game's words.
    words(5, "Corner_Language_Words", texts.tr("Language"));
    keys(5, "Language", language_less_, language_value_, language_more_);
    // A language's name may be long ("As the device", "Português"): two lines rather than tiny letters.
    language_value_->text().max_lines = 2;

    refresh();
    stage::overlay::cover_screen(s, *root_, *veil_);
    if (!s.paused()) {
        s.set_paused(true);
        paused_game_ = true;
    }
}

void GrownUpsCorner::refresh() {
    if (!showing()) return;
    const stage::Catalogue& texts = stage_->texts();
    sound_picture_->sprite().sprite = stage_->sound_on() ? sound_on_sprite : sound_off_sprite;
    sound_->sprite().sprite = stage_->sound_on() ? on_sprite : off_sprite;
    tap_->sprite().sprite = choices_.tap_to_place ? on_sprite : off_sprite;
    scan_->sprite().sprite = choices_.switch_scanning ? on_sprite : off_sprite;
    step_value_->text().text = seconds_text(texts, choices_.scan_step_s);
    wait_value_->text().text = seconds_text(texts, choices_.hint_wait_s);
    std::string shown;
    if (choices_.language.empty()) {
        // TRANSLATORS: the language choice of the grown-ups' corner when the game speaks the device's language (as short as it can be).
        shown = std::string(texts.tr("As the device"));
    } else {
        // TRANSLATORS: the name of the language of this catalogue, in its own words ("Deutsch", "日本語").
        shown = choices_.language == spoken_ ? std::string(texts.tr_ctx("the language's own name", "English"))
                                             : language_name(choices_.language);
    }
    language_value_->text().text = shown;
    // The scan speed matters only with the switch: its keys dim while scanning is off.
    for (stage::StageObject* o : {step_less_, step_more_}) o->sprite().color.a = choices_.switch_scanning ? 1.0f : 0.45f;
    const bool new_language = choices_.language != at_start_;
    next_start_->sprite().visible = new_language;
    // TRANSLATORS: shown in the grown-ups' corner beside a restart picture once another language is chosen.
    next_start_text_->text().text = new_language ? std::string(texts.tr("The new language starts next time.")) : std::string();
}

void GrownUpsCorner::close(const std::string& why) {
    stage::overlay::remove(*stage_, root_);
    veil_ = close_ = sound_ = sound_picture_ = tap_ = scan_ = nullptr;
    step_less_ = step_more_ = step_value_ = wait_less_ = wait_more_ = wait_value_ = nullptr;
    language_less_ = language_more_ = language_value_ = next_start_ = next_start_text_ = nullptr;
    if (paused_game_) stage_->set_paused(false);
    paused_game_ = false;
    stage_->log("grown-ups' corner: " + why);
}

void GrownUpsCorner::save() {
    if (auto error = store_.save(choices_)) stage_->log("warning: the grown-ups' choices are kept for this run only: " + *error);
}

void GrownUpsCorner::press(stage::StageObject* b) {
    stage::Stage& s = *stage_;
    if (b == sound_) {
        const bool on = !s.sound_on();
        s.set_sound_on(on);
        s.log(std::string("grown-ups' corner: sound ") + (on ? "on" : "off"));
        if (sound_choice_)
            if (auto error = sound_choice_->save(on)) s.log("warning: the sound choice is kept for this run only: " + *error);
        return refresh();
    }
    if (b == tap_) {
        choices_.tap_to_place = !choices_.tap_to_place;
        settings_.tap_to_place = choices_.tap_to_place;
        s.tap_place().set_on(choices_.tap_to_place);
        s.log(std::string("grown-ups' corner: tap-to-place ") + (choices_.tap_to_place ? "on" : "off"));
    } else if (b == scan_) {
        choices_.switch_scanning = !choices_.switch_scanning;
        settings_.switch_scanning = choices_.switch_scanning;
        s.log(std::string("grown-ups' corner: switch scanning ") + (choices_.switch_scanning ? "on" : "off"));
    } else if (b == step_less_ || b == step_more_) {
        choices_.scan_step_s = stepped(scan_steps(), choices_.scan_step_s, b == step_less_ ? -1 : 1);
        settings_.scan_step_s = choices_.scan_step_s;
        s.log("grown-ups' corner: scan step " + seconds_text(stage::Catalogue(), choices_.scan_step_s));
    } else if (b == wait_less_ || b == wait_more_) {
        choices_.hint_wait_s = stepped(hint_waits(), choices_.hint_wait_s, b == wait_less_ ? -1 : 1);
        settings_.hint_wait_s = choices_.hint_wait_s;
        s.log("grown-ups' corner: hint wait " + seconds_text(stage::Catalogue(), choices_.hint_wait_s));
    } else if (b == language_less_ || b == language_more_) {
        const auto at = std::find(languages_.begin(), languages_.end(), choices_.language);
        const long n = static_cast<long>(languages_.size());
        const long i = at == languages_.end() ? 0 : at - languages_.begin();
        choices_.language = languages_[static_cast<std::size_t>(((i + (b == language_less_ ? -1 : 1)) % n + n) % n)];
        s.log("grown-ups' corner: language " + (choices_.language.empty() ? std::string("of the device") : choices_.language) +
              " from the next start");
    } else {
        return;
    }
    save();
    refresh();
}

void GrownUpsCorner::tick() {
    if (!stage_) return;
    const stage::OverlayTaps::Frame frame = taps_.modal_frame(*stage_, root_, veil_, buttons());
    if (frame.back) return close("closed with the back key");
    if (!frame.tapped) return;
    if (frame.tapped == close_) return close("closed");
    press(frame.tapped);
}

std::vector<stage::StageObject*> GrownUpsCorner::buttons() const {
    if (!showing()) return {};
    return {close_,      sound_,      tap_,           scan_,           step_less_,    step_more_,
            wait_less_,  wait_more_,  language_less_, language_more_};
}

}  // namespace game
