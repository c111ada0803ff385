// Every text a grown-up reads and every ribbon a child sees fits in its box in every language
// the game ships, and in the pseudo-language that is 40 % longer than English: drawn by the
// game's own painter in the language's fonts, at the smallest and the largest window shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/content.h"
#include "game/frame/parental_gate.h"
#include "game/menus/grownups_corner.h"
#include "game/menus/menu_game.h"
#include "platform/files/corner_choices.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/text_painter.h"
#include "stage/camera.h"
#include "stage/catalogue.h"
#include "stage/language.h"
#include "support/fixture.h"

namespace {

// Where a label's letters may go, in world units from its position: the cream band of its
// panel or ribbon as the art draws it (tools/art: 100 pixels a unit, each sprite's pivot at its
// centre), less a little margin.
struct Box {
    float left, right, bottom, top;
};

struct Place {
    const char* label;  // the label object
    Box box;
};

// The gate's band runs from 0.48 above the question down to the digits tapped so far, whose
// letters reach 0.54 below it; the consent dialog's band is 2.3 high, the exit dialog's 1.7;
// a ribbon's cream band is 0.66 high, and its picture stands over the band's left end; an
// advert banner's name has the strip's white band, 3.7 long, its descenders free to dip into
// the 0.9 high strip, and an advert card's name its band of 4.4 by 0.8 and the band's rim.
const std::vector<Place> places{
    {"Ad_Banner_Name", {-1.83f, 1.85f, -0.42f, 0.42f}},
    {"Ad_Name", {-2.15f, 2.15f, -0.45f, 0.42f}},
    {"Gate_Question", {-2.2f, 2.2f, -0.5f, 0.45f}},
    {"Ad_Consent_Text", {-2.2f, 2.2f, -1.12f, 1.12f}},
    {"Exit_Question", {-2.1f, 2.1f, -0.82f, 0.82f}},
    {"Text", {-1.6f, 1.68f, -0.3f, 0.3f}},        // the fridges' and the tastings' ribbons
    {"Fruit_Text", {-1.6f, 1.68f, -0.3f, 0.3f}},  // the fruit cutting's ribbon
    // The grown-ups' corner: its title in the panel's cream band; each row's words (at x -0.65)
    // between the row's picture (its right edge at -1.53) and the keys or the switch (their left
    // edge at 0.25), two lines in the row's height (0.8); the language's value (at 1.33) between
    // its - and + keys (0.7 wide, at 0.6 and 2.06), two lines at most; the next-start line (at
    // 0.35) between its picture's right edge (-1.45) and the panel's rim (2.4), over the first row.
    {"Corner_Title", {-2.1f, 2.1f, -0.3f, 0.3f}},
    {"Corner_Words", {-0.85f, 0.85f, -0.38f, 0.38f}},
    {"Corner_Language_Value", {-0.38f, 0.38f, -0.36f, 0.36f}},
    {"Corner_Next_Start_Text", {-1.82f, 2.0f, -0.38f, 0.38f}},
};

constexpr std::string_view gate_question = "Grown-ups: tap %1$s, %2$s, %3$s";

// The labels as the game makes them, in English: the menu's dialogs, gate and adverts, and
// the ribbons of the scenes that have one.
struct EnglishLabel {
    std::string place;
    stage::TextLabel label;
};

// The studio's games, whose names the adverts show (either may come in either advert).
const std::vector<std::string> studio_games{"Bubble Bakery", "Puddle Pets"};

std::vector<EnglishLabel> english_labels() {
    std::vector<EnglishLabel> out;
    // The corner outlives the menu it shows over.
    testing_support::TempDir corner_folder;
    game::Settings corner_settings;
    const platform::CornerChoicesStore corner_store(corner_folder.path());
    game::GrownUpsCorner corner(corner_settings, nullptr, corner_store);
    menu_testing::MenuGame menu;
    for (int frame = 0; frame < 300 && !menu.network().consent_dialog_showing(); ++frame) menu->step_frames(1);
    out.push_back({"Ad_Consent_Text", menu.find("Ad_Consent_Text").text()});
    out.push_back({"Exit_Question", menu.find("Exit_Question").text()});
    menu.answer_consent(false);
    menu.gate().set_on(true);
    menu.gate().ask("a test", [] {});
    out.push_back({"Gate_Question", menu.find("Gate_Question").text()});
    menu.tap("Gate_Close");
    menu->wait(2);  // the banner comes 1.5 s into the menu
    out.push_back({"Ad_Banner_Name", menu.find("Ad_Banner_Name").text()});
    menu.network().request_interstitial(menu.settings().ads.interstitial, "", "");
    menu->wait(0.5);
    menu.network().show_interstitial(menu.settings().ads.interstitial);
    out.push_back({"Ad_Name", menu.find("Ad_Name").text()});
    menu->wait(3);

    corner.attach(menu->stage());
    corner.open();
    out.push_back({"Corner_Title", menu.find("Corner_Title").text()});
    for (const char* row : {"Sound", "Tap", "Switch", "Step", "Wait", "Language"})
        out.push_back({"Corner_Words", menu.find(std::string("Corner_") + row + "_Words").text()});
    out.push_back({"Corner_Language_Value", menu.find("Corner_Language_Value").text()});
    // Shown once a language other than the one spoken is chosen.
    stage::TextLabel next_start = menu.find("Corner_Next_Start_Text").text();
    next_start.text = "The new language starts next time.";
    out.push_back({"Corner_Next_Start_Text", next_start});

    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{
             {2, "Text"}, {6, "Text"}, {7, "Text"}, {9, "Fruit_Text"}, {12, "Text"}}) {
        testing_support::TestContext context;
        platform::HeadlessGame game(app::game_content(app::default_content_paths(), context.context, index));
        game.step_frames(2);  // a fridge writes its instruction into the label as it starts
        out.push_back({name, game.stage().find(name).text()});
    }
    // Whole, as each shows at last (a ribbon types itself, the exit dialog's waits off screen).
    for (EnglishLabel& e : out) e.label.visible_characters = -1;
    return out;
}

// The three longest of a language's digit words, the longest question the gate can ask.
std::string longest_question(const stage::Catalogue& texts) {
    std::vector<std::string> words;
    for (const char* digit : {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"})
        words.emplace_back(texts.tr_ctx("digit said in words", digit));
    const auto letters = [](const std::string& w) {
        return std::count_if(w.begin(), w.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    std::sort(words.begin(), words.end(), [&](const auto& a, const auto& b) { return letters(a) > letters(b); });
    return stage::format_text(texts.tr(gate_question), {words[0], words[1], words[2]});
}

// The letters' ink, in world units from the label's position (its block is centred on it).
Box ink_of(platform::sdl::TextPainter& painter, const stage::TextLabel& label, float ppu) {
    const platform::sdl::SurfacePtr s = painter.paint(label, ppu);
    if (!s) return {0, 0, 0, 0};
    int left = s->w, right = -1, top = s->h, bottom = -1;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 24) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    SDL_UnlockSurface(s.get());
    const float cx = static_cast<float>(s->w) / 2, cy = static_cast<float>(s->h) / 2;
    return {(static_cast<float>(left) - cx) / ppu, (static_cast<float>(right + 1) - cx) / ppu,
            (cy - static_cast<float>(bottom + 1)) / ppu, (cy - static_cast<float>(top)) / ppu};
}

TEST(TranslatedTexts, FitTheirPanelsAndRibbonsInEveryLanguageAtEveryWindowShape) {
    const std::vector<EnglishLabel> english = english_labels();
    const auto paths = app::default_content_paths();
    const std::filesystem::path locale = paths.baked / "locale";
    std::vector<std::string> languages = stage::languages_in(locale);
    ASSERT_NE(std::find(languages.begin(), languages.end(), "en_XA"), languages.end()) << "the pseudo-language is built";
    ASSERT_GE(languages.size(), 11u) << "ten languages and the pseudo-language";
    languages.insert(languages.begin(), "en");

    // The smallest window the game opens, a tall phone and a wide screen: the play area keeps
    // its shape, so the letters' size in pixels is what changes (and their rounding with it).
    std::vector<float> densities;
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{180, 320}, {1080, 2400}, {1920, 1080}}) {
        stage::Camera camera;
        camera.set_viewport(w, h);
        densities.push_back(camera.pixels_per_unit());
    }

    platform::sdl::SdlRuntime sdl(false);
    platform::sdl::SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    for (const std::string& code : languages) {
        const stage::Catalogue texts =
            code == "en" ? stage::Catalogue{} : stage::Catalogue::read(stage::catalogue_file(locale, code), code).catalogue;
        if (code != "en") {
            ASSERT_FALSE(texts.english()) << code << ": its catalogue reads";
            EXPECT_NE(texts.tr(gate_question), gate_question) << code << ": the gate's question is in its catalogue";
        }
        platform::sdl::TextPainter painter(*renderer, platform::sdl::game_fonts(code, paths.baked));
        for (const EnglishLabel& e : english) {
            // What each label may say in this language: the gate its longest question, an
            // advert any game's name, the others their own text.
            std::vector<std::string> shown;
            if (e.place == "Gate_Question") {
                shown.push_back(longest_question(texts));
            } else if (e.place.starts_with("Ad_") && e.place != "Ad_Consent_Text") {
                for (const std::string& name : studio_games) shown.emplace_back(texts.tr_ctx("game's name", name));
            } else {
                shown.emplace_back(texts.tr(e.label.text));
                if (code != "en" && code != "en_XA")
                    EXPECT_NE(shown.back(), e.label.text) << code << ": " << e.label.text << " is translated";
            }
            const Box box = std::find_if(places.begin(), places.end(), [&](const Place& p) { return p.label == e.place; })->box;
            for (const std::string& text : shown) {
            stage::TextLabel label = e.label;
            label.text = text;
            for (const float ppu : densities) {
                const Box ink = ink_of(painter, label, ppu);
                EXPECT_TRUE(ink.left >= box.left && ink.right <= box.right && ink.bottom >= box.bottom && ink.top <= box.top)
                    << code << " at " << ppu << " px a unit: \"" << label.text << "\" (" << e.place << ") reaches x "
                    << ink.left << " .. " << ink.right << ", y " << ink.bottom << " .. " << ink.top << "; its box is x "
                    << box.left << " .. " << box.right << ", y " << box.bottom << " .. " << box.top;
                // Letters drawn smaller to fit keep most of their size in a real language: a
                // text that needs more is a wording to mend (the pseudo-language may shrink).
                if (code != "en_XA")
                    EXPECT_GE(painter.shown_size(label, ppu), 0.6f * label.size - 1.5f / ppu)
                        << code << " at " << ppu << " px a unit: \"" << label.text << "\" (" << e.place
                        << ") has to shrink to " << painter.shown_size(label, ppu) << " of " << label.size;
                // (The corner's words may be one short word: "Ton".)
                EXPECT_GT(ink.right - ink.left, e.place.starts_with("Corner_") ? 0.1f : 0.5f) << code << ": " << label.text << " is drawn (" << ink.left << " .. " << ink.right << ")";
            }
            }
        }
    }
    SDL_DestroyRenderer(renderer);
}

}  // namespace
