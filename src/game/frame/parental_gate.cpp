#include "game/frame/parental_gate.h"

#include <array>
#include <utility>

#include "game/frame/game_context.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::overlay::add_button;
using stage::overlay::add_root;
using stage::overlay::add_sprite;
using stage::overlay::add_text;

// TRANSLATORS: the digits as the grown-up gate says them ("tap four, nine, seven"): a grown-up
// reads the words and taps the digits, which a child who cannot read does not know.
constexpr std::array<stage::MarkedText, 10> words{
    stage::tr_mark_ctx("digit said in words", "zero"),  stage::tr_mark_ctx("digit said in words", "one"),
    stage::tr_mark_ctx("digit said in words", "two"),   stage::tr_mark_ctx("digit said in words", "three"),
    stage::tr_mark_ctx("digit said in words", "four"),  stage::tr_mark_ctx("digit said in words", "five"),
    stage::tr_mark_ctx("digit said in words", "six"),   stage::tr_mark_ctx("digit said in words", "seven"),
    stage::tr_mark_ctx("digit said in words", "eight"), stage::tr_mark_ctx("digit said in words", "nine")};

// Draw orders: over the adverts and the consent dialog (40-46).
constexpr int veil_order = 50, panel_order = 51, key_order = 52, label_order = 53;
constexpr float key_size = 0.9f;

constexpr const char* veil_sprite = "Dim_Overlay";
constexpr const char* panel_sprite = "Gate_Panel";
constexpr const char* key_sprite = "Gate_Key";
constexpr const char* close_sprite = "Button_Back_To_Game";

// Where each key stands on the panel: a phone's pad, 1 2 3 on top, 0 alone at the bottom.
stage::Vec3 key_place(int digit) {
    if (digit == 0) return {0, -3.0f, 0};
    // Digits 1 to 9 fill three rows of three: 5 gives row 1, column 1, so x is 0 and y is 0.45 -
    // 1.15 = -0.7.
    const int row = (digit - 1) / 3, column = (digit - 1) % 3;
    return {-1.15f + 1.15f * static_cast<float>(column), 0.45f - 1.15f * static_cast<float>(row), 0};
}

std::string shown(const std::vector<int>& tapped) {
    std::string out;
    // Places not yet tapped show as underscores: after 4 and 7 the last place is still "_".
    for (int i = 0; i < ParentalGate::digits; ++i) {
        if (i > 0) out += "  ";
        out += i < static_cast<int>(tapped.size()) ? std::to_string(tapped[static_cast<std::size_t>(i)]) : "_";
    }
    return out;
}

}  // namespace

const std::vector<std::string>& ParentalGate::sprites() {
    static const std::vector<std::string> all{veil_sprite, panel_sprite, key_sprite, close_sprite};
    return all;
}

void behind_gate(const GameContext& context, const std::string& what, std::function<void()> then) {
    if (context.gate)
        context.gate->ask(what, std::move(then));
    else
        then();
}

void ParentalGate::attach_new(stage::Stage& stage) {
    // With no stage remembered, attach() cannot take the new address for the old stage, so it
    // forgets the earlier state.
    stage_ = nullptr;
    attach(stage);
}

void ParentalGate::attach(stage::Stage& stage) {
    if (stage_ != &stage) {
        // The old objects are dropped without being removed, since their stage may be gone;
        // attaching the same stage again keeps an open gate as it is.
        root_ = veil_ = shown_answer_ = close_ = nullptr;
        keys_.clear();
        then_ = nullptr;
        paused_game_ = false;
        taps_ = {};
    }
    stage_ = &stage;
}

void ParentalGate::ask(const std::string& what, std::function<void()> then) {
    // Checked before the stage, so a gate that is off works with none attached.
    if (!on_) {
        then();
        return;
    }
    if (!stage_) return;
    if (showing()) {
        stage_->log("grown-up gate: already asking before " + what_ + "; " + what + " is not asked");
        return;
    }
    what_ = what;
    then_ = std::move(then);
    answer_.clear();
    tapped_.clear();
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < digits; ++i) answer_.push_back(digit(rng_));
    show();
    stage_->log("grown-up gate: asked before " + what);
}

void ParentalGate::show() {
    stage::Stage& s = *stage_;
    root_ = &add_root(s, "Gate");
    veil_ = &add_sprite(s, "Gate_Veil", *root_, {}, veil_sprite, veil_order);
    stage::StageObject& panel = add_sprite(s, "Gate_Panel", *root_, {0, 0.1f, 0}, panel_sprite, panel_order);
    const stage::Catalogue& texts = s.texts();
    auto word = [&](std::size_t i) { return texts.tr(words[static_cast<std::size_t>(answer_[i])]); };
    static_assert(digits == 3, "the question says three digits");
    // TRANSLATORS: the grown-up gate's question, in front of every outside page and the advertising
    // consent. %1$s, %2$s and %3$s are the digits to tap, in that order, in words ("four").
    const std::string question = stage::format_text(texts.tr("Grown-ups: tap %1$s, %2$s, %3$s"), {word(0), word(1), word(2)});
    // Two lines stand between the band's top and the digits tapped so far.
    add_text(s, "Gate_Question", panel, {0, 2.4f, 0}, question, 0.3f, 4.2f, label_order).text().max_lines = 2;
    shown_answer_ = &add_text(s, "Gate_Answer", panel, {0, 1.65f, 0}, shown(tapped_), 0.42f, 4.2f, label_order);
    keys_.clear();
    for (int d = 0; d <= 9; ++d) {
        stage::StageObject& key = add_button(s, "Gate_Key_" + std::to_string(d), panel, key_place(d), key_sprite,
                                             key_order, {key_size, key_size});
        add_text(s, "Gate_Key_Digit_" + std::to_string(d), key, {0, 0.02f, 0}, std::to_string(d), 0.5f, 0, label_order);
        keys_.push_back(&key);
    }
    // Back to the game: the same green arrow as the exit dialog's, on the panel's top left.
    close_ = &add_button(s, "Gate_Close", panel, {-2.05f, 3.3f, 0}, close_sprite, key_order, {0.9f, 0.9f});
    stage::overlay::cover_screen(s, *root_, *veil_);
    if (!s.paused()) {
        s.set_paused(true);
        paused_game_ = true;
    }
}

// Leaves then_ alone: each caller has cleared it or moved it out first.
void ParentalGate::close(const std::string& why) {
    stage::overlay::remove(*stage_, root_);
    veil_ = shown_answer_ = close_ = nullptr;
    keys_.clear();
    if (paused_game_) stage_->set_paused(false);
    paused_game_ = false;
    stage_->log("grown-up gate: " + why);
}

void ParentalGate::press_key(int digit) {
    tapped_.push_back(digit);
    shown_answer_->text().text = shown(tapped_);
    if (static_cast<int>(tapped_.size()) < digits) return;
    // Which digit was wrong is not told: the whole answer is right or it is not.
    if (tapped_ != answer_) {
        then_ = nullptr;
        close("wrong answer; " + what_ + " is not done");
        return;
    }
    // Moved out of then_ so that a callback which asks again does not overwrite the function that
    // is running; the gate closes before the callback runs.
    auto then = std::exchange(then_, nullptr);
    close("solved; " + what_);
    stage_->guarded(nullptr, "what the grown-up gate let through", then);
}

void ParentalGate::tick() {
    if (!stage_) return;
    std::vector<stage::StageObject*> buttons(keys_.begin(), keys_.end());
    buttons.push_back(close_);
    const stage::OverlayTaps::Frame frame = taps_.modal_frame(*stage_, root_, veil_, buttons);
    if (frame.back || (frame.tapped && frame.tapped == close_)) {
        then_ = nullptr;
        close(std::string(frame.back ? "closed with the back key; " : "closed; ") + what_ + " is not done");
        return;
    }
    if (!frame.tapped) return;
    for (int d = 0; d <= 9; ++d)
        if (frame.tapped == keys_[static_cast<std::size_t>(d)]) return press_key(d);
}

std::vector<stage::Vec2> ParentalGate::keys_for(bool right) const {
    std::vector<stage::Vec2> out;
    if (!showing()) return out;
    // For the answer 4, 7, 9 the wrong run is 4, 7, 0: the remainder keeps the changed digit
    // within the ten keys.
    for (std::size_t i = 0; i < answer_.size(); ++i) {
        // A wrong answer differs from the right one in its last digit only: the hardest to tell.
        const int d = right || i + 1 < answer_.size() ? answer_[i] : (answer_[i] + 1) % 10;
        out.push_back(keys_[static_cast<std::size_t>(d)]->collider_bounds().center());
    }
    return out;
}

std::optional<stage::Vec2> ParentalGate::close_button() const {
    if (!close_) return std::nullopt;
    return close_->collider_bounds().center();
}

}  // namespace game
