#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/cake/decorating_scene.h"
#include "game/cake/decorating.h"
#include "game/frame/game_manager.h"
#include "support/checks.h"

using game::GameManager;
using scene_testing::cake_moulds;
using scene_testing::Decorating;
using stage::Vec2;

namespace {

using testing_support::expect_at;

using testing_support::scroll_position;

const GameManager& state() { return GameManager::Instance(); }

}  // namespace

// The chosen mould's cake alone shows at once, its cream panel half a second later; the panel
// waits another half second and then slides once from its left end to its right end in 1 s.
TEST(CakeDecorating, TheChosenCakeShowsAndItsCreamPanelSlidesOnce) {
    for (int m = 0; m < 5; ++m) {
        const std::string n = std::to_string(m + 1);
        SCOPED_TRACE(cake_moulds[static_cast<std::size_t>(m)]);
        GameManager::Instance().Raycast = 1;
        GameManager::Instance().CountRay = 17;
        Decorating g(cake_moulds[static_cast<std::size_t>(m)]);
        EXPECT_EQ(state().Raycast, 0) << "every visit starts the counting afresh";
        EXPECT_EQ(state().CountRay, 0);
        for (int other = 1; other <= 5; ++other)
            EXPECT_EQ(g.any("Cake_Shape" + std::to_string(other)).active_self(), other == m + 1);
        EXPECT_FALSE(g.any("Shape" + n + "_Cake").collider().enabled) << "no rubbing before a cream is chosen";
        EXPECT_FALSE(g.find("Cream_Cake").sprite().visible);
        g->wait(0.45);
        EXPECT_FALSE(g.any("Shape" + n + "_Cream_Panel").active_self());
        g->wait(0.1);
        EXPECT_TRUE(g.any("Shape" + n + "_Cream_Panel").active_self());
        stage::StageObject& view = g.find("Shape" + n + "_Scroll");
        g->wait(0.4);
        EXPECT_EQ(scroll_position(view), 0.0f) << "it waits half a second";
        g->wait(0.5);
        EXPECT_GT(scroll_position(view), 0.3f);
        EXPECT_LT(scroll_position(view), 0.7f);
        g->wait(0.6);
        EXPECT_FLOAT_EQ(scroll_position(view), 1.0f) << "at its right end, exactly";
        view.scroll().offset = 0;
        g->wait(1);
        EXPECT_EQ(scroll_position(view), 0.0f) << "once: a finger may slide it back";
    }
}

// Without a mould there is no cake and no cream panel; the placing hint still turns.
TEST(CakeDecorating, WithoutAMouldThereIsNoCake) {
    Decorating g("");
    g->wait(3);
    for (int m = 1; m <= 5; ++m) {
        EXPECT_FALSE(g.any("Cake_Shape" + std::to_string(m)).active_self());
        EXPECT_FALSE(g.any("Shape" + std::to_string(m) + "_Cream_Panel").active_self());
    }
    g->wait(0.13);
    const float x = g.find("Indication2").rotation().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(x, 40.0f);
    EXPECT_EQ(g->log_count("error"), 0);
}

// The placing hint turns to x 40 degrees at 100 degrees a second (0.4 s a pass), each pass
// starting again from where it began.
TEST(CakeDecorating, ThePlacingHintTurnsAndStartsAgain) {
    Decorating g;
    g->wait(0.39);
    EXPECT_GT(g.find("Indication2").rotation().x, 39.0f);
    g->wait(0.03);
    EXPECT_LT(g.find("Indication2").rotation().x, 20.0f);
}

// And it squashes as it turns, its scene animation "indication2_tap": to (0.9, 0.82) in 0.4 s and
// back, again and again.
TEST(CakeDecorating, ThePlacingHintSquashesToTap) {
    Decorating g;
    struct Moment {
        double at;
        float x, y;
    };
    double now = 0;
    for (const Moment m : {Moment{0.4, 0.9f, 0.82f}, Moment{0.8, 1.0f, 1.0f}, Moment{1.2, 0.9f, 0.82f}}) {
        g->wait(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(g.find("Indication2").scale().x, m.x, 0.02f);
        EXPECT_NEAR(g.find("Indication2").scale().y, m.y, 0.02f);
    }
}

TEST(CreamChoice, ShowsTheTargetsAndTheRubbingHintForTwoSeconds) {
    Decorating g("Shape4");
    g->wait(2.1);
    g.tap("Mint4");
    EXPECT_EQ(g.plays("Topping_Sound"), 1);
    EXPECT_EQ(g.scene().container, "Mint4");
    EXPECT_EQ(g.find("Cream_Cake").sprite().sprite, "Shape4_Mint4");
    EXPECT_TRUE(g.find("Cream_Cake").sprite().visible);
    EXPECT_EQ(g.find("DPM").sprite().sprite, "DPM_Mint") << "the dabs are of that cream";
    EXPECT_LT(g.find("Cream_Cake").sprite().order, g.find("Shape4_Cake").sprite().order) << "beneath the plain cake";
    g->wait(0.45);
    EXPECT_TRUE(g.any("Shape4_Cream_Panel").active_self());
    EXPECT_FALSE(g.any("Shape4_Col").active_self());
    g->wait(0.1);
    EXPECT_FALSE(g.any("Shape4_Cream_Panel").active_self());
    EXPECT_TRUE(g.find("ColliderContainer").active());
    EXPECT_TRUE(g.find("Shape4_Cake").collider().enabled);
    EXPECT_TRUE(g.find("Indication1").sprite().visible);
    const Vec2 hand = g.find("Indication1").position().xy();
    g->wait(0.3);
    EXPECT_NE(g.find("Indication1").position().xy(), hand) << "the hand sweeps along its path";
    g->wait(1.7);
    EXPECT_FALSE(g.find("Indication1").sprite().visible);
}

// A second cream chosen before the panel hides is the one the rubbing reveals; the rubbing
// routine runs twice, and the targets, the hint and the counting are as after one choice.
TEST(CreamChoice, ASecondCreamWithinHalfASecondIsTheOneRevealed) {
    Decorating g("Shape2");
    g->wait(2.1);
    g.tap("Chocolate2");
    g->wait(0.3);
    g.tap("Vanilla2");
    EXPECT_EQ(g.plays("Topping_Sound"), 2);
    g->wait(0.6);
    EXPECT_EQ(g.find("Cream_Cake").sprite().sprite, "Shape2_Vanilla2");
    g.rub_targets(31);
    g->release();
    EXPECT_EQ(state().CountRay, 31);
    EXPECT_EQ(g.find("Cream_Cake").sprite().sprite, "Shape2_Vanilla2");
    EXPECT_TRUE(g.find("Cream_Cake").sprite().visible);
    EXPECT_EQ(g->log_count("error"), 0);
}

// For every mould: 30 targets rubbed leave the cake plain, the 31st finishes the cream (the
// plain cake and the dabs go, the cover shows), and the plate panel opens half a second later.
TEST(Rubbing, EveryCakeIsCreamedOnTheThirtyFirstTargetNotTheThirtieth) {
    for (const char* mould : cake_moulds) {
        SCOPED_TRACE(mould);
        Decorating g(mould);
        g.choose_cream("Mint");
        ASSERT_GE(g.targets().size(), 31u);
        g.rub_targets(30);
        EXPECT_EQ(state().CountRay, 30);
        EXPECT_EQ(state().Raycast, 0);
        EXPECT_NE(g.stage().try_find(g.mould() + "_Cake"), nullptr);
        EXPECT_GT(g.find("GameObject").child_count(), 0u);

        g->move_to(g.targets()[0], 1);
        g->step_frames(1);
        EXPECT_EQ(state().CountRay, 31);
        EXPECT_EQ(state().Raycast, 1);
        EXPECT_EQ(g.stage().find_any(g.mould() + "_Cake"), nullptr);
        EXPECT_EQ(g.stage().find_any("ColliderContainer"), nullptr);
        EXPECT_EQ(g.find("GameObject").child_count(), 0u);
        g->release();
        g->wait(0.4);
        EXPECT_FALSE(g.any("Plate_Panel").active_self());
        g->wait(0.2);
        EXPECT_TRUE(g.any("Plate_Panel").active_self());
        EXPECT_EQ(g->log_count("error"), 0);
    }
}

// The targets of every mould lie in front of its plain cake, inside its collider, and leave no
// gap over the cake: wherever a finger touches the middle of the cake a target is hit first, so
// a child who rubs all over the cake finishes it.
TEST(Rubbing, TheTargetsCoverEveryCake) {
    for (const char* mould : cake_moulds) {
        SCOPED_TRACE(mould);
        Decorating g(mould);
        g.choose_cream();
        stage::StageObject& cake = g.find(g.mould() + "_Cake");
        const stage::Bounds box = cake.collider_bounds();
        for (const stage::StageObject* t : g.find("ColliderContainer").children()) {
            EXPECT_EQ(t->collider().tag, "bee");
            EXPECT_LT(t->position().z, cake.position().z) << t->name() << " in front of the cake";
            const Vec2 c = t->collider_bounds().center();
            EXPECT_TRUE(box.contains(c)) << t->name();
        }
        // the middle of the cake: an ellipse over 80 % of its box
        const Vec2 mid = box.center(), half = box.size() * 0.4f;
        for (float u = -1; u <= 1; u += 0.1f)
            for (float v = -1; v <= 1; v += 0.1f) {
                if (u * u + v * v > 1) continue;
                const Vec2 p{mid.x + u * half.x, mid.y + v * half.y};
                const stage::StageObject* hit = g.stage().hit_test(p);
                ASSERT_NE(hit, nullptr);
                EXPECT_EQ(hit->collider().tag, "bee") << "at " << p.x << ", " << p.y;
            }

        // rubbing back and forth over the whole cake
        g->press_at({box.min.x, box.max.y});
        for (float y = box.max.y; y > box.min.y; y -= 0.25f) {
            g->move_to({box.max.x, y}, 24);
            g->move_to({box.min.x, y - 0.125f}, 24);
        }
        g->release();
        EXPECT_EQ(state().Raycast, 1);
    }
}

// Each cream cover lies exactly where its plain cake is drawn, so that the plain cake's
// removal reveals it in place; every cream of every panel has its cover and its dab.
TEST(CreamCovers, EveryCreamOfEveryMouldLiesUnderItsPlainCake) {
    for (const char* mould : cake_moulds) {
        SCOPED_TRACE(mould);
        Decorating g(mould);
        g->wait(0.6);
        const stage::Bounds plain = g.find(g.mould() + "_Cake").renderer_bounds();
        stage::StageObject& creams = g.find("Shape" + g.number() + "_Creams");
        ASSERT_GE(creams.child_count(), 3u) << "at least three flavours";
        stage::StageObject& cover = g.find("Cream_Cake");
        for (const stage::StageObject* button : creams.children()) {
            SCOPED_TRACE(button->name());
            cover.sprite().sprite = g.mould() + "_" + button->name();
            ASSERT_NE(g.stage().sprites().find(cover.sprite().sprite), nullptr);
            const stage::Bounds b = cover.renderer_bounds();
            EXPECT_NEAR(b.min.x, plain.min.x, 2e-3f);
            EXPECT_NEAR(b.min.y, plain.min.y, 2e-3f);
            EXPECT_NEAR(b.max.x, plain.max.x, 2e-3f);
            EXPECT_NEAR(b.max.y, plain.max.y, 2e-3f);
            const std::string flavour = button->name().substr(0, button->name().size() - 1);
            EXPECT_NE(g.stage().sprites().find("DPM_" + flavour), nullptr);
        }
    }
}

// Every item of the plate and topping panels is named after the sprite it puts on the cake.
TEST(ToppingPanels, EveryItemIsNamedAfterASprite) {
    Decorating g;
    for (const char* list : {"Plates", "Candles", "Candies", "Fruits", "Sprinkles"}) {
        SCOPED_TRACE(list);
        const stage::StageObject& items = *g.stage().find_any(list);
        EXPECT_GE(items.child_count(), 3u);
        for (const stage::StageObject* item : items.children()) {
            EXPECT_NE(g.stage().sprites().find(item->name()), nullptr) << item->name();
            EXPECT_EQ(const_cast<stage::StageObject*>(item)->button().handler, std::string(list) == "Plates"    ? "plate_panel_Work"
                                              : std::string(list) == "Candles" ? "candle_panel_work"
                                                                               : "candy_panel_work");
        }
    }
}

TEST(Plate, APlateChoiceDressesThePlateAndCallsTheNextButtonIn) {
    Decorating g;
    g.creamed();
    EXPECT_FALSE(g.find("Next_Button").button().enabled);
    g.tap("Plate_Mint");
    EXPECT_EQ(g.find("Cake_Plate").sprite().sprite, "Plate_Mint");
    EXPECT_EQ(g.scene().container, "Plate_Mint");
    EXPECT_TRUE(g.find("Next_Button").button().enabled);
    g->wait(1);
    expect_at(g.find("Next_Button"), 2.56f, 2, "in");
    g.tap("Plate_Sky");
    EXPECT_EQ(g.find("Cake_Plate").sprite().sprite, "Plate_Sky");
    g->wait(1);
    expect_at(g.find("Next_Button"), 2.56f, 2, "still in");
}

// The next button leaves beyond every view and goes dead; the icons come one after another,
// the candle's 0.17 higher than the other three.
TEST(Plate, TheNextButtonBringsTheFourToppingIconsIn) {
    Decorating g;
    g.creamed();
    g.tap("Plate_Lemon");
    g->wait(1.1);
    g.tap("Next_Button");
    EXPECT_FALSE(g.find("Next_Button").button().enabled);
    EXPECT_TRUE(g.find("Sparkles").particles().is_alive());
    g->wait(0.45);
    EXPECT_TRUE(g.any("Plate_Panel").active_self());
    g->wait(0.1);
    EXPECT_FALSE(g.any("Plate_Panel").active_self());
    g->wait(0.4);
    EXPECT_FALSE(g.find("Candle_Icon").button().enabled);
    g->wait(0.1);
    EXPECT_TRUE(g.find("Candle_Icon").button().enabled);
    EXPECT_FALSE(g.find("Candy_Icon").button().enabled);
    g->wait(2.5);
    expect_at(g.find("Next_Button"), 14, 2, "out of every view");
    expect_at(g.find("Candle_Icon"), -2.25f, 2.13f, "candles");
    expect_at(g.find("Candy_Icon"), -0.75f, 1.96f, "candies");
    expect_at(g.find("Fruit_Icon"), 0.75f, 1.96f, "fruit");
    expect_at(g.find("Sprinkle_Icon"), 2.25f, 1.96f, "sprinkles");
    EXPECT_NEAR(g.find("Candle_Icon").position().y - g.find("Candy_Icon").position().y, 0.17f, 1e-4f);
    g.tap_at({14, 2});
    g->wait(3);
    EXPECT_EQ(g.plays("Topping_Sound"), 2) << "the cream and the plate";
}

// Per mould: the cake's tap area that a candy, fruit or sprinkle choice gives "Panel_Object",
// and the candle's place on "Candle_Holder".
TEST(Toppings, TapAreasAndCandlePlacesOfEveryMould) {
    struct Case {
        const char* mould;
        Vec2 size, center;
        float candle_y;
    };
    const Case cases[] = {
        {"Shape1", {2.41f, 1.67f}, {-0.1f, -0.3f}, 1.635f},  {"Shape2", {3.01f, 1.38f}, {-0.1f, -0.3f}, 1.42f},
        {"Shape3", {1.79f, 2.41f}, {-0.1f, -0.27f}, 1.42f},  {"Shape4", {3.24f, 2.1f}, {-0.1f, -0.12f}, 1.42f},
        {"Shape5", {2.38f, 2.52f}, {-0.1f, -0.29f}, 1.42f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mould);
        Decorating g(c.mould);
        g.to_toppings();
        EXPECT_FALSE(g.find("Panel_Object").collider().enabled);
        g.open("Candle_Icon");
        g.tap("Candle_Lemon");
        g->wait(0.6);
        ASSERT_EQ(g.candles(), 1u);
        stage::StageObject& candle = g.find("Candle_Holder").child(0);
        EXPECT_EQ(candle.sprite().sprite, "Candle_Lemon");
        EXPECT_NEAR(candle.local_position().x, 0, 1e-4f);
        EXPECT_NEAR(candle.local_position().y, c.candle_y, 1e-4f);
        EXPECT_LT(candle.scale().x, 1.0f) << "it grows after it has landed";
        g->wait(0.8);
        EXPECT_NEAR(candle.scale().x, 1.0f, 1e-4f);

        g.open("Fruit_Icon");
        g.tap("Fruit_Orange");
        const stage::BoxCollider& area = g.find("Panel_Object").collider();
        EXPECT_TRUE(area.enabled);
        EXPECT_EQ(area.size, c.size);
        EXPECT_EQ(area.center, c.center);
        const stage::Bounds box = g.find("Panel_Object").collider_bounds();
        g.tap_at({box.max.x - 0.05f, box.min.y + 0.05f});
        g.tap_at({box.min.x + 0.05f, box.max.y - 0.05f});
        EXPECT_EQ(g.toppings(), 2u) << "inside the area, at its corners";
        g.tap_at({box.max.x + 0.1f, box.center().y});
        g.tap_at({box.center().x, box.min.y - 0.1f});
        EXPECT_EQ(g.toppings(), 2u) << "outside it nothing is placed";
        EXPECT_EQ(g->log_count("error"), 0);
    }
}

// A second candle takes the first one's place: never more than one on the cake.
TEST(Toppings, CandlesReplaceEachOther) {
    Decorating g("Shape3");
    g.to_toppings();
    g.open("Candle_Icon");
    for (const char* candle : {"Candle_Mint", "Candle_Lavender", "Candle_Lemon"}) {
        g.tap(candle);
        g->wait(0.1);
        EXPECT_EQ(g.candles(), 1u);
        EXPECT_EQ(g.find("Candle_Holder").child(0).sprite().sprite, candle);
    }
    EXPECT_EQ(g.plays("Topping_Sound"), 5);
}

// Every tap on the cake with an item chosen adds one where it was tapped; the hint shows while
// an item waits and hides at the tap. A tap with nothing chosen only hides the hint; after an
// icon tap nothing is placed until an item of that panel is chosen.
TEST(Toppings, CandiesAddUpWhereTheCakeIsTapped) {
    Decorating g;
    g.to_toppings();
    g.open("Candy_Icon");
    g.tap("Candy_Drop");
    EXPECT_TRUE(g.find("Indication2").sprite().visible);
    const Vec2 spots[] = {{-0.6f, -1.0f}, {0.5f, -0.8f}, {0.1f, -1.5f}};
    for (const Vec2 p : spots) g.tap_at(p);
    EXPECT_FALSE(g.find("Indication2").sprite().visible);
    ASSERT_EQ(g.toppings(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const stage::StageObject& t = g.find("Candy_Holder").child(i);
        EXPECT_NEAR(t.position().x, spots[i].x, 1e-3f);
        EXPECT_NEAR(t.position().y, spots[i].y, 1e-3f);
        EXPECT_EQ(t.sprite().sprite, "Candy_Drop");
        EXPECT_TRUE(t.sprite().visible);
    }
    EXPECT_EQ(g.plays("Down_Sound"), 3);
    EXPECT_EQ(g.scene().b, 1);

    g.open("Sprinkle_Icon");
    g.find("Indication2").sprite().visible = true;
    g.tap_at({0, -1.2f});
    EXPECT_EQ(g.toppings(), 3u) << "a new panel: nothing chosen yet";
    EXPECT_FALSE(g.find("Indication2").sprite().visible) << "the tap only hides the hint";
    EXPECT_EQ(g.plays("Down_Sound"), 3);

    g.tap("Sprinkle_Hearts");
    g.tap_at({0.3f, -1.2f});
    EXPECT_EQ(g.toppings(), 4u);
    EXPECT_EQ(g.find("Candy_Holder").child(3).sprite().sprite, "Sprinkle_Hearts");
    g.open("Candle_Icon");
    g.tap("Candle_Mint");
    g.tap_at({0, -1.2f});
    EXPECT_EQ(g.toppings(), 4u) << "the candle icon's tap stopped the placing";
}

// The final next button needs a candle and a candy, fruit or sprinkle, in either order, and
// comes in once.
TEST(FinalNext, NeedsACandleAndAnotherToppingInEitherOrder) {
    struct Case {
        bool candle, topping, candle_first;
        bool comes;
    };
    const Case cases[] = {{true, true, true, true}, {true, true, false, true}, {true, false, true, false},
                          {false, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.candle ? "candle " : "") + (c.topping ? "topping " : "") +
                     (c.candle_first ? "candle first" : "topping first"));
        Decorating g("Shape5");
        g.to_toppings();
        auto candle = [&] {
            g.open("Candle_Icon");
            g.tap("Candle_Lavender");
        };
        auto topping = [&] {
            g.open("Fruit_Icon");
            g.tap("Fruit_Kiwi");
            g.tap_at({0, -1.0f});
        };
        if (c.candle && c.candle_first) candle();
        if (c.topping) topping();
        if (c.candle && !c.candle_first) candle();
        g->wait(1.1);
        EXPECT_EQ(g.find("Next_Button1").position().x < 3, c.comes);
        EXPECT_EQ(g.find("Next_Button1").button().enabled, c.comes);
        if (c.comes) expect_at(g.find("Next_Button1"), 2.56f, 0.7f, "in");
    }
}

namespace {

// A lemon candle and two star sprinkles on the cake; the final next button has come in.
void decorate_up_to_the_final_next(Decorating& g) {
    g.to_toppings();
    g.open("Candle_Icon");
    g.tap("Candle_Lemon");
    g.open("Sprinkle_Icon");
    g.tap("Sprinkle_Stars");
    g.tap_at({-0.4f, -1.0f});
    g.tap_at({0.4f, -1.3f});
    g->wait(1.1);
}

}  // namespace

// The final next button waits for what is missing: once a candle or another topping is on, the
// hint left alone points at the icon of the other (the candle's, or one of the three others'),
// not at more of what is on already; with the missing panel open it points into that panel.
TEST(FinalNext, LeftAloneTheHintLeadsToWhatTheNextButtonStillWaitsFor) {
    struct Case {
        const char* name;
        bool candle, topping, open_missing;
        std::vector<std::string> handlers;  // what a tap on the thing the hint shows does: one of these
    };
    const Case cases[] = {
        {"a topping on, no candle", false, true, false, {"candle_icon_btn"}},
        {"a candle on, no topping", true, false, false, {"candy_icon_btn", "fruit_icon_btn", "sprinkle_icon_btn"}},
        {"a topping on, the candle panel open", false, true, true, {"candle_panel_work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decorating g;
        g.to_toppings();
        EXPECT_TRUE(g->stage().offers().marked().empty()) << "nothing is missing before either";
        if (c.candle) {
            g.open("Candle_Icon");
            g.tap("Candle_Lavender");
        }
        if (c.topping) {
            g.open("Fruit_Icon");
            g.tap("Fruit_Kiwi");
            g.tap_at({0, -1.0f});
        }
        if (c.open_missing) g.open("Candle_Icon");
        const std::string handler = g.hinted_handler(8);
        EXPECT_TRUE(std::find(c.handlers.begin(), c.handlers.end(), handler) != c.handlers.end()) << "the hint shows " << handler;
    }
    Decorating g;
    decorate_up_to_the_final_next(g);
    EXPECT_TRUE(g->stage().offers().marked().empty()) << "nothing is missing once both are on";
}

TEST(FinalNext, ComesInOnce) {
    Decorating g;
    g.to_toppings();
    g.open("Candle_Icon");
    g.tap("Candle_Mint");
    g.open("Candy_Icon");
    g.tap("Candy_Button");
    g.tap_at({0, -1.0f});
    g->wait(1.1);
    stage::StageObject& next = g.find("Next_Button1");
    next.set_position({2, -4, 0});
    g.tap_at({0.4f, -1.1f});
    g.open("Candle_Icon");
    g.tap("Candle_Lemon");
    g->wait(1.1);
    expect_at(next, 2, -4, "not called in again");
}


// The final next: the winning sound and the sparkles at once, the scene change half a second
// later with an advert; the plate and all that is on it survive into the tasting scene, and
// nothing of it takes a tap there.
TEST(FinalNext, CarriesThePlateWithTheDecoratedCakeIntoTheTastingScene) {
    Decorating g;
    g.add_ad_service();
    decorate_up_to_the_final_next(g);
    g.tap("Next_Button1");
    EXPECT_EQ(g.plays("Winning_Sound"), 1);
    EXPECT_TRUE(g.find("Sparkles").particles().is_alive());
    g->wait(0.45);
    EXPECT_EQ(g.stage().current_scene(), 5);
    EXPECT_EQ(g.interstitials(), 0);
    EXPECT_FALSE(g.find("Cake_Plate").survives()) << "kept only with the load that takes it on";
    g->wait(0.1);
    ASSERT_EQ(g.stage().current_scene(), 6);
    EXPECT_EQ(g.interstitials(), 1);

    stage::StageObject& plate = g.find("Cake_Plate");
    EXPECT_EQ(plate.sprite().sprite, "Plate_Lemon");
    EXPECT_EQ(g.find("Cream_Cake").sprite().sprite, "Shape1_Vanilla1");
    EXPECT_EQ(g.candles(), 1u);
    EXPECT_EQ(g.toppings(), 2u);
    EXPECT_EQ(g.stage().try_find("Panel_Object"), nullptr);
    EXPECT_EQ(g.stage().try_find("Shape1_Cake"), nullptr);
    for (const stage::StageObject* o : g.stage().objects()) {
        const stage::StageObject* root = o;
        while (root->parent()) root = root->parent();
        if (root != &plate) continue;
        EXPECT_FALSE(o->has_collider() && o->collider().enabled) << o->name();
        EXPECT_FALSE(o->has_button()) << o->name();
        EXPECT_TRUE(o->components().empty()) << o->name();
    }
}

TEST(CakeDecorating, BackKeyGoesToTheMouldingSceneAtAnyTimeAndTakesNothingAlong) {
    struct Case {
        const char* when;
        void (*play)(Decorating&);
    };
    const Case cases[] = {
        {"at the start", [](Decorating&) {}},
        {"rubbing", [](Decorating& g) {
             g.choose_cream();
             g.rub_targets(10);
         }},
        {"decorating", [](Decorating& g) {
             g.to_toppings();
             g.open("Candy_Icon");
         }},
        {"just after the final next", [](Decorating& g) {
             decorate_up_to_the_final_next(g);
             g.tap("Next_Button1");
             g->wait(0.1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Decorating g;
        c.play(g);
        g->back(1);
        ASSERT_EQ(g.stage().current_scene(), 4);
        EXPECT_EQ(g.stage().scene_name(), "Scene4");
        g->wait(1);
        EXPECT_EQ(g.stage().current_scene(), 4) << "nothing leads on from the scene left";
        for (const char* name : {"Cake_Plate", "Cream_Cake", "Candle_Holder"})
            EXPECT_EQ(g.stage().try_find(name), nullptr) << name << " came along";
    }
}
