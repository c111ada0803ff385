// The grown-ups' corner over a cooking scene: while it shows, the scene under it takes no tap,
// drag or tap-to-place lift, and the pause menu under it no press; only the corner's own buttons
// answer, and what they switch takes effect in the scene at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/offers.h"
#include "stage/stage.h"

namespace {

using stage::StageObject;
using stage::Vec2;

bool in_corner(const StageObject& o) {
    for (const StageObject* n = &o; n; n = n->parent())
        if (n->name() == "Corner") return true;
    return false;
}

// Where every object of the scene stands and what it shows.
std::map<std::string, std::string> scene_state(const stage::Stage& st) {
    std::map<std::string, std::string> out;
    for (const StageObject* o : st.objects()) {
        if (in_corner(*o)) continue;
        const auto p = o->position();
        std::string s = std::to_string(p.x) + "," + std::to_string(p.y) + (o->active() ? " on" : " off");
        if (o->has_sprite()) s += " " + o->sprite().sprite + (o->sprite().visible ? "" : " hidden");
        out[o->name() + "#" + std::to_string(o->serial())] = s;
    }
    return out;
}

}  // namespace

TEST(GrownUpsCorner, NothingUnderItTakesAFingerAndItsSwitchesTakeEffectAtOnce) {
    testing_support::ShippedGame g(false);
    stage::Stage& st = g.game->stage();
    const std::vector<platform::RecipePath> recipes = platform::recipe_paths(st.scenes());
    platform::Autoplay bot(*g.game, {g.seams(), {}, {}}, 1);
    ASSERT_TRUE(bot.reach(recipes.front(), 2).finished);
    // The door open, the ingredients to drag in view.
    for (int i = 0; i < 600 && st.offers().all().size() < 3; ++i) bot.move(recipes.front());
    std::vector<StageObject*> draggable;
    const stage::Offers offers = st.offers();
    for (const stage::Offer& offer : offers.all())
        if (offer.kind == stage::Offer::Kind::Drag && offer.object && offer.object->has_collider()) draggable.push_back(offer.object);
    ASSERT_GE(draggable.size(), 2u) << "the fridge offers its ingredients";

    st.tap_place().set_on(true);
    g.product->settings.tap_to_place = true;
    g.product->corner.open();
    g.game->wait(0.2);
    ASSERT_TRUE(g.product->corner.showing());
    EXPECT_TRUE(st.paused());
    const auto before = scene_state(st);
    const int log_lines = g.game->log_count("");

    for (StageObject* o : draggable) {
        SCOPED_TRACE(o->name());
        const Vec2 at = o->collider_bounds().center();
        g.game->press_at(at);
        g.game->release();
        EXPECT_EQ(st.tap_place().lifted(), nullptr) << "a tap under the corner lifts nothing";
        g.game->press_at(at);
        g.game->move_to({at.x + 1.2f, at.y - 1.5f}, 10);
        g.game->release();
    }
    // A finger anywhere off the corner's own buttons, over the whole screen.
    const std::vector<StageObject*> buttons = g.product->corner.buttons();
    for (float x = -2.6f; x <= 2.6f; x += 0.4f)
        for (float y = -4.8f; y <= 4.8f; y += 0.4f) {
            bool on_button = false;
            for (const StageObject* b : buttons) on_button = on_button || b->collider_bounds().contains({x, y});
            if (on_button) continue;
            g.game->press_at({x, y});
            g.game->release();
        }
    g.game->wait(0.5);
    EXPECT_EQ(scene_state(st), before) << "the scene under the corner stood still";
    EXPECT_EQ(g.game->log_count(""), log_lines) << "no handler ran and no choice changed";
    EXPECT_EQ(st.current_scene(), 2);
    EXPECT_TRUE(g.product->corner.showing());

    // Its own buttons answer: tap-to-place off, and a tap lifts nothing after the corner closes.
    auto tap = [&](const char* name) {
        g.game->press_at(st.find(name).collider_bounds().center());
        g.game->release();
    };
    tap("Corner_Tap_To_Place");
    EXPECT_FALSE(st.tap_place().on());
    EXPECT_FALSE(g.product->settings.tap_to_place);
    tap("Corner_Wait_More");
    EXPECT_EQ(g.product->settings.hint_wait_s, 8);
    tap("Corner_Step_Less");
    EXPECT_EQ(g.product->settings.scan_step_s, 1);
    tap("Corner_Close");
    EXPECT_FALSE(g.product->corner.showing());
    EXPECT_FALSE(st.paused());
    const Vec2 at = draggable.front()->collider_bounds().center();
    g.game->press_at(at);
    g.game->release();
    g.game->wait(0.2);
    EXPECT_EQ(st.tap_place().lifted(), nullptr);
    // And they were written whole for the next run.
    const auto kept = platform::CornerChoicesStore(g.data.path()).load({});
    EXPECT_EQ(kept.note, "");
    EXPECT_FALSE(kept.choices.tap_to_place);
    EXPECT_EQ(kept.choices.hint_wait_s, 8);
    EXPECT_EQ(kept.choices.scan_step_s, 1);
}
