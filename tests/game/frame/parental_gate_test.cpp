/*
 * Puts questions to the parental gate over the main menu and answers them by tapping its keys,
 * then checks whether the action behind the gate ran. A counter in the fixture records each run,
 * so a refused, closed or dropped question shows as a count that did not move. The right and wrong
 * key positions come from the gate itself, which lets the tests work with whatever number it asks
 * for.
 */
#include <gtest/gtest.h>

#include <set>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/parental_gate.h"
#include "game/menus/menu_game.h"
#include "stage/catalogue.h"
#include "support/mo_file.h"

using menu_testing::MenuGame;

namespace {

// The main menu with the consent question answered before the gate was turned on, so that the
// gate shows only when a test asks.
class GatedMenu : public MenuGame {
public:
    GatedMenu() {
        answer_consent(false);
        gate().set_on(true);
        (*this)->wait(1);
    }
    void tap_at(stage::Vec2 at) {
        (*this)->press_at(at);
        (*this)->release();
    }
    void answer(bool right) {
        for (const stage::Vec2 key : gate().keys_for(right)) tap_at(key);
    }
    int runs = 0;
    // The action holds a pointer to this fixture, so the fixture has to outlive any question still
    // open.
    void ask() { gate().ask("a test", [this] { ++runs; }); }
};

}  // namespace

TEST(ParentalGate, LetsThroughOnlyTheDigitsItAsksForInTheirOrder) {
    GatedMenu g;
    g.ask();
    ASSERT_TRUE(g.gate().showing());
    EXPECT_TRUE(g.stage().paused()) << "the game stands still under it";
    const std::string question = g->stage().find("Gate_Question").text().text;
    EXPECT_TRUE(question.starts_with("Grown-ups: tap ")) << question;

    g.answer(true);
    EXPECT_EQ(g.runs, 1);
    EXPECT_FALSE(g.gate().showing());
    EXPECT_FALSE(g.stage().paused());
    EXPECT_EQ(g.stage().try_find("Gate"), nullptr) << "nothing of it is left on the screen";
}

TEST(ParentalGate, AWrongAnswerTheCloseButtonOrTheBackKeyForgetWhatWasAsked) {
    struct Case {
        const char* what;
        void (*answer)(GatedMenu&);
    };
    const Case cases[] = {
        {"a wrong last digit", [](GatedMenu& g) { g.answer(false); }},
        {"the close button", [](GatedMenu& g) { g.tap_at(*g.gate().close_button()); }},
        {"the back key", [](GatedMenu& g) { g->back(2); }},
    };
    // A fresh menu for each case keeps a question or a count from one way of refusing out of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GatedMenu g;
        g.ask();
        c.answer(g);
        EXPECT_FALSE(g.gate().showing());
        EXPECT_FALSE(g.stage().paused());
        // Time for a late action or a sliding dialog to show itself: the back key must close the
        // gate without also bringing in the menu's exit dialog, which rests at x -10.
        g->wait(0.6);
        EXPECT_EQ(g.runs, 0);
        EXPECT_NEAR(g.find("ExitDialog").position().x, -10, 0.01) << "the menu is as it was";
    }
}

TEST(ParentalGate, EachAskIsANewNumberAndTenKeysAreTheOnlyWayIn) {
    GatedMenu g;
    std::set<std::string> questions;
    for (int i = 0; i < 8; ++i) {
        g.ask();
        questions.insert(g->stage().find("Gate_Question").text().text);
        // Taps beside the keys do nothing.
        g.tap_at({0, -4.5f});
        g.tap_at({2.4f, 2.0f});
        EXPECT_TRUE(g.gate().showing());
        // Closed before the next round, since an ask made while the gate shows is dropped and
        // would leave the old question standing.
        g.tap_at(*g.gate().close_button());
    }
    // The set keeps equal questions once, so up to two repeats in eight asks are allowed.
    EXPECT_GE(questions.size(), 6u) << "a child cannot learn one answer by heart";
    EXPECT_EQ(g.runs, 0);
}

TEST(ParentalGate, OffItLetsEverythingThroughAtOnceAndWhileShowingASecondAskIsDropped) {
    GatedMenu g;
    g.gate().set_on(false);
    g.ask();
    EXPECT_EQ(g.runs, 1);
    EXPECT_FALSE(g.gate().showing());

    g.gate().set_on(true);
    g.ask();
    int second = 0;
    g.gate().ask("another test", [&second] { ++second; });
    EXPECT_TRUE(g->logged("another test is not asked"));
    g.answer(true);
    // One run from the ask with the gate off and one from the question just solved; the dropped
    // ask adds to neither count, even after the gate has closed.
    EXPECT_EQ(g.runs, 2);
    EXPECT_EQ(second, 0);
}

// In another language the question is the catalogue's, its places filled with that language's
// words for the digits, in the order the translation puts them; the keys they name open the gate.
TEST(ParentalGate, AsksInTheGamesLanguageWithItsWordsForTheDigits) {
    const char* words[] = {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    // The translation names the digits back to front, so filling the places in plain left-to-right
    // order would give a different sentence.
    std::vector<testing_support::MoEntry> entries{testing_support::mo_header(),
                                                  {"Grown-ups: tap %1$s, %2$s, %3$s", "Erst %3$s, dann %2$s, dann %1$s"}};
    const char* english[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // A catalogue key with a context is the context, the byte 4 and the English text. The word is
    // joined on separately because a hex escape takes in every hex digit after it: written in one
    // literal, the e of "eight" would become part of the escape.
    for (int d = 0; d <= 9; ++d) entries.push_back({std::string("digit said in words\x04") + english[d], words[d]});
    GatedMenu g;
    // Set before the ask, so that the question is put together from this catalogue.
    g->stage().set_texts(std::make_shared<const stage::Catalogue>(testing_support::catalogue_of(entries, "de")));
    g.ask();
    ASSERT_TRUE(g.gate().showing());
    const std::string question = g->stage().find("Gate_Question").text().text;

    // The digit of each key the right answer taps, in order.
    std::vector<int> answer;
    // Turns each tap position back into a digit by finding the key whose collider holds it. A
    // point on no key, or on two, would spoil the count of three checked below.
    for (const stage::Vec2 key : g.gate().keys_for(true))
        for (int d = 0; d <= 9; ++d)
            if (g->stage().find("Gate_Key_" + std::to_string(d)).collider_bounds().contains(key)) answer.push_back(d);
    ASSERT_EQ(answer.size(), 3u);
    // If the keys are 4, 7, 2 in tapping order, the sentence reads "Erst zwei, dann sieben, dann
    // vier".
    const std::string said = std::string("Erst ") + words[answer[2]] + ", dann " + words[answer[1]] + ", dann " + words[answer[0]];
    EXPECT_EQ(question, said);

    g.answer(true);
    EXPECT_EQ(g.runs, 1);
}
