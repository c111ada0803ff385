// Play without a pointer over the real game: the highlight steps through what the screen offers,
// a choice does what a finger would do there, a chosen drag steps through the places its rules
// accept, switch scanning moves on by itself at its step, Start pauses, the gate takes digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/content.h"
#include "game/interaction/scanner.h"
#include "platform/headless/scenario.h"
#include "shipped_game.h"
#include "stage/moves.h"
#include "stage/stage.h"

namespace {

using game::ScanItem;

// The shipped game without adverts, brought to a scene by a few script lines.
struct Keyed {
    explicit Keyed(const std::string& setup) : g(false) {
        g.product->gate.set_on(false);
        seams = g.seams();
        run(setup);
        // The consent dialog of a first start, where it comes, is answered.
        for (int i = 0; i < 180 && !seams.consent_showing(); ++i) g.game->step_frames(1);
        if (seams.consent_showing()) seams.answer_consent(false);
        run("wait 3");
    }
    void run(const std::string& lines) {
        platform::ScenarioRunner runner(*g.game, seams);
        const platform::ScenarioResult r = runner.run_text(lines);
        ASSERT_TRUE(r.passed) << r.line << ": " << r.text << "\n  seen: " << r.seen;
    }
    game::Scanner& scanner() { return g.product->scanner; }
    stage::Stage& st() { return g.game->stage(); }
    // Tab until the highlight is on the object of that name; fails after a whole round.
    void tab_to(const std::string& name) {
        for (std::size_t i = 0; i <= scanner().items().size() + 1; ++i) {
            if (scanner().current() && scanner().current()->object->name() == name) return;
            run("key tab");
        }
        FAIL() << "the highlight never came to " << name;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const ScanItem& i : scanner().items()) out.push_back(i.object->name());
        return out;
    }

    testing_support::ShippedGame g;
    platform::ScenarioSeams seams;
};

// The batter's first step: the milk waits to be poured into the bowl.
const char* const batter = "scene 3";

TEST(Highlight, TheFirstKeyShowsItOnThePulsingThingAndAFingerHidesIt) {
    Keyed k(batter);
    EXPECT_FALSE(k.scanner().showing());
    const stage::Offers offers = k.st().offers();
    ASSERT_FALSE(offers.marked().empty());
    k.run("key tab");
    ASSERT_TRUE(k.scanner().showing());
    ASSERT_NE(k.scanner().current(), nullptr);
    EXPECT_TRUE(offers.is_marked(*k.scanner().current()->object)) << k.scanner().current()->object->name();
    EXPECT_TRUE(k.st().find("Scan_Ring").active());
    // The round holds what plays on before the pause button.
    const std::vector<std::string> names = k.names();
    const auto pause = std::find(names.begin(), names.end(), "PauseBtn");
    ASSERT_NE(pause, names.end());
    EXPECT_EQ(pause, names.end() - 1);
    k.run("press-at 0 -4.5\nrelease");
    EXPECT_FALSE(k.scanner().showing());
    EXPECT_FALSE(k.st().find_any("Scan_Ring")->active());
}

// A drag chosen by keys: the thing is ringed while the highlight steps through exactly the places
// its rules accept, then the way back; choosing a place carries it there as a drag does.
TEST(Highlight, AChosenDragStepsThroughItsPlacesAndLandsAsADragDoes) {
    Keyed k(batter);
    k.run("key tab");
    const stage::Move milk = k.scanner().current()->move;
    ASSERT_EQ(milk.kind, stage::Move::Kind::Drag) << milk.describe();
    const std::string thing = milk.object->name();
    k.run("key space");
    ASSERT_TRUE(k.scanner().holding());
    EXPECT_TRUE(k.st().find("Scan_Held").active());
    std::vector<std::string> places, targets;
    for (const ScanItem& i : k.scanner().items())
        if (!i.put_back) places.push_back(i.object->name());
    for (const stage::StageObject* t : milk.targets) targets.push_back(t->name());
    std::sort(places.begin(), places.end());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(places, targets);
    EXPECT_TRUE(k.scanner().items().back().put_back);

    // The way back first: nothing moves, the thing is no longer held.
    const stage::Vec3 before = milk.object->position();
    for (std::size_t i = 1; i < k.scanner().items().size(); ++i) k.run("key tab");
    ASSERT_TRUE(k.scanner().current()->put_back);
    k.run("key space\nwait 0.5");
    EXPECT_FALSE(k.scanner().holding());
    EXPECT_EQ(milk.object->position().x, before.x);

    // Then on to its place: the same game by pointer, dragged there, ends the same.
    k.tab_to(thing);
    k.run("key space\nkey space\nwait 3");
    Keyed by_hand(batter);
    by_hand.run("press " + thing + "\ndrag-to " + targets.front() + " 16\nrelease\nwait 3");
    const stage::StageObject* keyed = k.st().find_any(thing);
    const stage::StageObject* dragged = by_hand.st().find_any(thing);
    ASSERT_TRUE(keyed && dragged);
    EXPECT_EQ(keyed->active(), dragged->active());
    EXPECT_NEAR(keyed->position().x, dragged->position().x, 0.05);
    EXPECT_NEAR(keyed->position().y, dragged->position().y, 0.05);
    EXPECT_EQ(keyed->position().x == before.x && keyed->position().y == before.y, false) << thing << " did not move";
}

// With switch scanning the highlight moves on at each step by itself, the step read as it runs.
TEST(Highlight, SwitchScanningMovesOnAtEachStepAndTheSwitchChooses) {
    Keyed k(batter);
    k.run("scan-step 2\nswitch-scanning on\nwait 0.1");
    ASSERT_TRUE(k.scanner().showing());
    ASSERT_GE(k.scanner().items().size(), 2u);
    const auto first = k.scanner().at();
    k.run("wait 1.8");
    EXPECT_EQ(k.scanner().at(), first);
    k.run("wait 0.2");
    EXPECT_NE(k.scanner().at(), first);
    // A grown-up sets a shorter step while the game runs: it holds from the next one.
    k.run("scan-step 1\nwait 1.05");
    EXPECT_EQ(*k.scanner().at(), (*first + 2) % k.scanner().items().size());
    // A finger does not hide the one switch's highlight.
    k.run("press-at 0 -4.5\nrelease");
    EXPECT_TRUE(k.scanner().showing());
    k.run("switch-scanning off\nwait 1.2");
    const auto still = k.scanner().at();
    k.run("wait 2");
    EXPECT_EQ(k.scanner().at(), still);
}

// Start opens the pause menu: its buttons are all the highlight steps through (the scene under the
// veil is out of reach); Start again, or choosing its close button, closes it.
TEST(Highlight, StartOpensThePauseMenuWhoseButtonsAreTheRound) {
    Keyed k(batter);
    k.run("button a\nbutton start\nwait 1");
    EXPECT_TRUE(k.st().find("close").collider().enabled);
    std::vector<std::string> names = k.names();
    for (const char* b : {"close", "home", "restart", "back"})
        EXPECT_NE(std::find(names.begin(), names.end(), b), names.end()) << b;
    EXPECT_EQ(std::find(names.begin(), names.end(), "Milk"), names.end());
    k.run("button start\nwait 1");
    names = k.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Milk"), names.end());
    // Escape stays the back key: the batter goes back to the fridge.
    k.run("key escape\nwait 1.5\nexpect scene 2");
}

// The grown-up gate reads its question's digits from the keys; a wrong one sends it away.
TEST(Highlight, TheGrownUpGateTakesDigitKeys) {
    constexpr std::array<const char*, 10> words{"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (const bool right : {true, false}) {
        Keyed k("wait 0.1");
        k.g.product->gate.set_on(true);
        k.run("tap-bound privacy_btn\nwait 0.5\nexpect gate");
        const std::string question = k.st().find("Gate_Question").text().text;
        std::vector<std::pair<std::size_t, int>> said;
        for (int d = 0; d <= 9; ++d)
            for (std::size_t at = question.find(words[static_cast<std::size_t>(d)]); at != std::string::npos;
                 at = question.find(words[static_cast<std::size_t>(d)], at + 1))
                said.emplace_back(at, d);
        std::sort(said.begin(), said.end());
        ASSERT_EQ(said.size(), 3u) << question;
        if (!right) said.back().second = (said.back().second + 1) % 10;
        for (const auto& [at, d] : said) k.run("key " + std::to_string(d));
        k.run("wait 0.5\nexpect no-gate");
        EXPECT_EQ(k.g.game->services().urls.size(), right ? 1u : 0u) << question;
    }
}

// The bot by one switch reads the round between frames: a scene loaded since the round was made
// has taken its things away, so what it is shown then holds none of them, and the next frame's
// round holds the new scene's.
TEST(Highlight, TheRoundReadAfterASceneLoadHoldsNothingGone) {
    Keyed k(batter);
    k.run("switch-scanning on\nwait 1");
    const platform::Autoplay::Seams::Keys keys = app::key_seam(*k.g.game, *k.g.product, "switch");
    ASSERT_FALSE(keys.seen().items.empty());
    k.st().load_scene(4);
    const platform::HighlightSeen stale = keys.seen();
    EXPECT_TRUE(stale.items.empty());
    EXPECT_FALSE(stale.at.has_value());
    EXPECT_TRUE(stale.busy);
    k.g.game->step_frames(2);
    const platform::HighlightSeen fresh = keys.seen();
    ASSERT_FALSE(fresh.items.empty());
    const auto& all = k.st().objects();
    for (const platform::HighlightSeen::Item& i : fresh.items)
        EXPECT_NE(std::find(all.begin(), all.end(), i.object), all.end());
}

}  // namespace
