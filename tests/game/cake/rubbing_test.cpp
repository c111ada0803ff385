// The cream rubbing on a small cake: dabs where the finger rubs, rubbing targets that count
// once each, the finish on the 31st.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/cake/rubbing.h"
#include "game/frame/game_manager.h"
#include "game/register.h"
#include "platform/headless/headless_game.h"
#include "stage/stage.h"
#include "support/fixture.h"

using game::GameManager;
using stage::Vec2;

namespace {

// The scene's controller as the rubbing sees it: it hears of the finished cream.
class CreamHost final : public stage::Component, public game::CreamSpreading {
public:
    static constexpr std::string_view type_name = "CreamHost";
    void cream_complete() override { log("CreamHost: cream complete"); }
};

// A plain cake 2.4 x 1.2 units at the origin with 8 x 5 rubbing targets in front of its middle
// (2 x 1 units), each 0.25 x 0.2, their set waiting hidden as the scene keeps it until a cream is chosen; the dab
// template parked out of view; another collider (a button) above the cake.
constexpr int columns = 8, rows = 5;

Vec2 target_at(int i) { return {-0.875f + 0.25f * static_cast<float>(i % columns), -0.4f + 0.2f * static_cast<float>(i / columns)}; }

std::string cake_scene() {
    std::string targets;
    for (int i = 0; i < columns * rows; ++i) {
        const Vec2 p = target_at(i);
        targets += std::string(i ? "," : "") + R"({"name": "Target_)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(p.x) + ", " + std::to_string(p.y) +
                   R"(, -0.5], "collider": {"size": [0.25, 0.2], "tag": "bee"}})";
    }
    return R"({"index": 0, "back": "none", "objects": [
      {"name": "Host", "components": ["CreamHost"]},
      {"name": "GameObject"},
      {"name": "DPM", "position": [-14, 0, 0], "sprite": "box"},
      {"name": "Shape2_Cake", "scale": 1.2, "sprite": "wide", "collider": true},
      {"name": "Button", "position": [0, 3, 0], "sprite": "box", "collider": true},
      {"name": "Shape2_Col", "active": false, "components": ["RaycastCheck6", "RayCastCount"], "children": [)" +
           targets + "]}]}";
}

class Rubbing {
public:
    Rubbing() {
        dir_.write("00-cake.json", cake_scene());
        GameManager::Instance().shape_name = "Shape2";
        GameManager::Instance().Raycast = 0;
        GameManager::Instance().CountRay = 0;
        game_ = std::make_unique<platform::HeadlessGame>(stage::GameContent{
            dir_.path(), testing_support::fixture_dir() / "sprites.json", {},
            [](stage::ComponentRegistry& r) {
                r.add<CreamHost>();
                game::register_components(r, testing_support::shared_test_context());
            },
            0});
    }
    platform::HeadlessGame* operator->() { return game_.get(); }
    stage::Stage& stage() { return game_->stage(); }

    // The cream chosen: the targets show.
    void show_targets() {
        stage().find_any("Shape2_Col")->set_active(true);
        game_->step_frames(1);
    }
    std::size_t dabs() { return stage().find("GameObject").child_count(); }
    int counted() const { return GameManager::Instance().CountRay; }
    int finished() const { return game_->log_count("CreamHost: cream complete"); }
    // The finger, already down, rests on a target for two frames: at least one physics step.
    void rub(int target) {
        game_->move_to(target_at(target), 1);
        game_->step_frames(1);
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<platform::HeadlessGame> game_;
};

}  // namespace

TEST(RayCastCount, TheSetOfTargetsIsRenamedWhenItStarts) {
    Rubbing g;
    EXPECT_EQ(g.stage().try_find("ColliderContainer"), nullptr);
    g.show_targets();
    EXPECT_NE(g.stage().try_find("ColliderContainer"), nullptr);
    EXPECT_EQ(g.stage().find_any("Shape2_Col"), nullptr);
}

// Thirty targets rubbed leave the cake plain; the thirty-first finishes the cream, once: the set
// of targets, the plain cake and every dab go at the end of that frame, counting stops
// (Raycast 1) and the controller hears of it. Not a dab is drawn in the finishing frame.
TEST(RayCastCount, TheCreamIsCompleteOnTheThirtyFirstTargetNotTheThirtieth) {
    Rubbing g;
    g.show_targets();
    g->press_at(target_at(0));
    g->step_frames(1);
    for (int i = 1; i < 30; ++i) g.rub(i);
    EXPECT_EQ(g.counted(), 30);
    EXPECT_EQ(GameManager::Instance().Raycast, 0);
    EXPECT_EQ(g.finished(), 0);
    EXPECT_NE(g.stage().try_find("Shape2_Cake"), nullptr);
    EXPECT_NE(g.stage().try_find("ColliderContainer"), nullptr);
    EXPECT_GT(g.dabs(), 30u);

    g.rub(30);
    EXPECT_EQ(g.counted(), 31);
    EXPECT_EQ(GameManager::Instance().Raycast, 1);
    EXPECT_EQ(g.finished(), 1);
    EXPECT_EQ(g.stage().find_any("Shape2_Cake"), nullptr);
    EXPECT_EQ(g.stage().find_any("ColliderContainer"), nullptr);
    EXPECT_EQ(g.stage().find_any("Target_35"), nullptr) << "the uncounted targets go with their set";
    EXPECT_EQ(g.dabs(), 0u) << "no dab is left over the cream";

    g.rub(31);
    g->move_to({0.3f, 0.2f}, 6);
    EXPECT_EQ(g.counted(), 31);
    EXPECT_EQ(g.finished(), 1);
    EXPECT_EQ(g.dabs(), 0u);
}

// A finger held still counts the target under it once: the target goes, and the ray then meets
// the plain cake, which draws cream but counts nothing.
TEST(RayCastCount, AFingerHeldStillCountsItsTargetOnce) {
    Rubbing g;
    g.show_targets();
    g->press_at(target_at(12));
    g->wait(1);
    EXPECT_EQ(g.counted(), 1);
    EXPECT_EQ(g.stage().find_any("Target_12"), nullptr);
    EXPECT_EQ(g.stage().hit_test(target_at(12))->name(), "Shape2_Cake");
    EXPECT_EQ(g.dabs(), 61u) << "one dab a frame, the press's frame too";
}

TEST(RayCastCount, NothingCountsWhileTheFingerIsUp) {
    Rubbing g;
    g.show_targets();
    g->pointer_to(target_at(3));
    g->wait(0.5);
    EXPECT_EQ(g.counted(), 0);
    EXPECT_EQ(g.dabs(), 0u);
    EXPECT_NE(g.stage().find_any("Target_3"), nullptr);
}

// One dab a frame where the finger is, on the cake's colliders only: not on another collider
// nor where there is none.
TEST(RaycastCheck6, DrawsADabAFrameWhereTheFingerRubsTheCake) {
    struct Case {
        Vec2 at;
        bool targets_shown;
        std::size_t dabs;
        int counted;
        const char* why;
    };
    const Case cases[] = {
        {{0.1f, 0.1f}, true, 10, 1, "over a target"},
        {{1.1f, 0.5f}, true, 10, 0, "on the plain cake beside the targets"},
        {{0, 3}, true, 0, 0, "on another collider"},
        {{1.6f, -1.5f}, true, 0, 0, "where there is no collider"},
        {{0.1f, 0.1f}, false, 0, 0, "before the cream is chosen: no rubbing yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rubbing g;
        if (c.targets_shown) g.show_targets();
        g->press_at(c.at);
        g->step_frames(9);
        EXPECT_EQ(g.dabs(), c.dabs);
        for (const stage::StageObject* dab : g.stage().find("GameObject").children()) {
            EXPECT_EQ(dab->name(), "DPM");
            EXPECT_NEAR(dab->position().x, c.at.x, 1e-4f);
            EXPECT_NEAR(dab->position().y, c.at.y, 1e-4f);
            EXPECT_EQ(dab->position().z, 0.0f);
        }
        EXPECT_EQ(g.counted(), c.counted);
    }
}

TEST(RaycastCheck6, ATrailOfDabsFollowsTheFinger) {
    Rubbing g;
    g.show_targets();
    g->press_at({-0.9f, 0});
    g->move_to({0.9f, 0}, 12);
    ASSERT_EQ(g.dabs(), 13u);
    const auto& dabs = g.stage().find("GameObject").children();
    for (std::size_t i = 1; i < dabs.size(); ++i) EXPECT_GT(dabs[i]->position().x, dabs[i - 1]->position().x);
    EXPECT_NEAR(dabs.back()->position().x, 0.9f, 1e-4f);
}
