// Tap-to-place over the real game: the bot plays both recipes by taps alone; every drop of every
// scene's drag rules, made by two taps, leaves the scene as the same drop made by a drag does.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/ads/mediation.h"
#include "game/frame/game_manager.h"
#include "game/interaction/drag_mechanism.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/moves.h"
#include "stage/reach.h"
#include "stage/stage.h"

#include "game/cake/batter_mixing.h"
#include "game/cake/fridge.h"
#include "game/cake/moulding_baking.h"
#include "game/cone/drag5.h"
#include "game/cone/fridge.h"
#include "game/cone/ice_cream_mix.h"

namespace {

using stage::StageObject;
using stage::Vec2;

// What tap-to-place draws itself, which a drag does not bring.
bool look_of_tap_to_place(const StageObject& o) { return o.name() == "Place_Glow" || o.name() == "Lift_Shadow"; }

std::string shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    return text;
}

// The scene as a player and the game's rules see it: every object's place, look and switches,
// the shared state, the sounds started and the log.
std::vector<std::string> scene_state(platform::HeadlessGame& game, const std::string& data_folder) {
    std::vector<std::string> out;
    for (StageObject* o : game.stage().objects()) {
        if (look_of_tap_to_place(*o)) continue;
        const stage::Vec3 p = o->position(), s = o->scale();
        std::string line = o->name() + (o->active() ? " on" : " off") + " at " + shown(p.x) + "," + shown(p.y) + " scale " +
                           shown(s.x) + "," + shown(s.y) + " turn " + shown(o->local_rotation().z);
        if (o->has_sprite()) {
            const stage::SpriteRenderer& r = o->sprite();
            line += " " + r.sprite + " order " + std::to_string(r.order) + (r.visible ? " shown" : " hidden") + " alpha " +
                    shown(r.color.a);
        }
        if (o->has_collider()) line += o->collider().enabled ? " collider" : " collider off";
        if (o->has_button()) line += o->button().enabled ? " button" : " button off";
        out.push_back(line);
    }
    for (const char* field : {"shape_name", "Raycast", "CountRay", "eat", "fruit", "cone", "flavour", "scene_manage"})
        out.push_back(std::string(field) + " = " + game::state_field(field).value_or("?"));
    for (const std::string& cue : game.audio().played) out.push_back("sound " + cue);
    for (std::string line : game.services().lines) {
        // Each game keeps its answers in a folder of its own.
        if (const auto at = line.find(data_folder); at != std::string::npos) line.replace(at, data_folder.size(), "DATA");
        out.push_back("log " + line);
    }
    return out;
}

// One game of two played side by side: the state the scenes share and the advertising service
// live once in the process, so each game's are put in place before it plays and kept after.
struct Side {
    explicit Side(unsigned seed) {
        game::Mediation::Instance = nullptr;
        g = std::make_unique<testing_support::ShippedGame>(false);
        bot = std::make_unique<platform::Autoplay>(*g->game, platform::Autoplay::Seams{g->seams(), {}, {}}, seed);
        keep();
    }
    template <class Fn>
    void play(Fn&& fn) {
        for (const auto& [field, value] : shared) game::set_state_field(field, value);
        game::Mediation::Instance = mediation;
        fn();
        keep();
    }
    void keep() {
        for (const char* field : {"shape_name", "Raycast", "CountRay", "eat", "fruit", "cone", "flavour", "scene_manage",
                                  "object_name"})
            shared[field] = game::state_field(field).value_or("");
        mediation = game::Mediation::Instance;
    }
    stage::Stage& st() { return g->game->stage(); }
    platform::HeadlessGame& game() { return *g->game; }

    std::unique_ptr<testing_support::ShippedGame> g;
    std::unique_ptr<platform::Autoplay> bot;
    std::map<std::string, std::string> shared;
    game::Mediation* mediation = nullptr;
};

bool drag_offered(const stage::Stage& st, const StageObject& o) {
    const stage::Offers offers = st.offers();
    for (const stage::Offer& offer : offers.all())
        if (offer.kind == stage::Offer::Kind::Drag && offer.object == &o) return true;
    return false;
}

// A drop rule by its component and what it names.
using Rule = std::tuple<std::string, std::string, std::string, std::string>;  // drag kind, object, sprite, target

std::set<Rule> every_drop_rule() {
    std::set<Rule> out;
    const std::pair<std::string_view, const game::DragRules*> tables[] = {
        {game::Drag::type_name, &game::Drag::table()},   {game::Drag1::type_name, &game::Drag1::table()},
        {game::Drag2::type_name, &game::Drag2::table()}, {game::Drag3::type_name, &game::Drag3::table()},
        {game::Drag4::type_name, &game::Drag4::table()}, {game::Drag5::type_name, &game::Drag5::table()},
    };
    for (const auto& [kind, rules] : tables)
        for (const game::DropRule& r : rules->drops) out.insert({std::string(kind), r.object, r.sprite, r.target});
    return out;
}

// The rule a drop of o onto target would be taken by, as o shows now.
std::optional<Rule> rule_of(const StageObject& o, const StageObject& target) {
    const auto* drag = o.get_component<game::DragMechanism>();
    if (!drag) return std::nullopt;
    for (const game::DropRule& r : drag->rules().drops)
        if (r.object == o.name() && r.target == target.name() && (r.sprite.empty() || o.sprite().sprite == r.sprite))
            return Rule{drag->type_name(), r.object, r.sprite, r.target};
    return std::nullopt;
}

// The same drop in both games: in `taps` by a tap on the thing and a tap on its place; in `drag`
// by a press on the thing held still until the moment the taps' carry is taken, then one drag
// step to where it was taken. Both then play on a second, and must show the same scene.
void drop_both_ways(Side& drag, Side& taps, const std::string& object, const std::string& target, Vec2 grip) {
    int frames = 0;
    Vec2 taken_at{};
    taps.play([&] {
        stage::Stage& st = taps.st();
        StageObject& o = *st.find_any(object);
        StageObject& place = *st.find_any(target);
        st.tap_place().set_on(true);
        platform::HeadlessGame& g = taps.game();
        g.press_at(grip);
        g.release();
        g.step_frames(6);
        frames = 8;
        ASSERT_EQ(st.tap_place().lifted(), &o) << "a tap does not lift " << object;
        g.press_at(place.renderer_bounds().center());
        ++frames;
        if (drag_offered(st, o)) {
            g.release();
            ++frames;
        }
        while (drag_offered(st, o) && frames < 60) {
            g.step_frames(1);
            ++frames;
        }
        ASSERT_FALSE(drag_offered(st, o)) << "a tap on " << target << " does not take " << object;
        taken_at = st.tap_place().finger();
        if (st.input().primary_held) g.release();
        else g.step_frames(1);
        st.tap_place().set_on(false);
        g.wait(1);
    });
    drag.play([&] {
        platform::HeadlessGame& g = drag.game();
        g.press_at(grip);
        g.step_frames(frames - 2);
        g.move_to(taken_at, 1);
        EXPECT_FALSE(drag_offered(drag.st(), *drag.st().find_any(object))) << "the drag step does not take " << object;
        g.release();
        g.wait(1);
    });
}

}  // namespace

TEST(TapToPlace, EveryDropByTwoTapsLeavesTheSceneAsTheSameDropByADrag) {
    std::set<Rule> met;
    for (const platform::RecipePath& recipe : testing_support::shipped_recipes()) {
        SCOPED_TRACE(recipe.name);
        Side drag(1), taps(1);
        std::set<std::pair<int, Rule>> tried;
        for (int moves = 0; moves < 4000 && !drag.bot->at_end(recipe); ++moves) {
            stage::Stage& st = drag.st();
            std::optional<std::tuple<std::string, std::string, Vec2, Rule>> next;
            for (const stage::Move& m : stage::playable_moves(st)) {
                if (m.kind != stage::Move::Kind::Drag || st.load_pending()) continue;
                const auto grip = stage::reach_point(st, *m.object, stage::shown_collider(*m.object));
                for (StageObject* t : m.targets) {
                    const auto rule = rule_of(*m.object, *t);
                    if (grip && rule && !tried.contains({st.current_scene(), *rule}))
                        next.emplace(m.object->name(), t->name(), *grip, *rule);
                    if (next) break;
                }
                if (next) break;
            }
            if (next) {
                const auto& [object, target, grip, rule] = *next;
                SCOPED_TRACE("scene " + std::to_string(st.current_scene()) + ": " + object + " onto " + target);
                tried.insert({st.current_scene(), rule});
                met.insert(rule);
                drop_both_ways(drag, taps, object, target, grip);
            } else {
                drag.play([&] { drag.bot->move(recipe); });
                taps.play([&] { taps.bot->move(recipe); });
            }
            const std::vector<std::string> a = scene_state(drag.game(), drag.g->data.path().string()),
                                           b = scene_state(taps.game(), taps.g->data.path().string());
            if (a != b) {
                std::size_t i = 0;
                while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
                FAIL() << "after move " << moves << " in scene " << st.current_scene() << " the scenes differ first at line "
                       << i << ":\n  by drag: " << (i < a.size() ? a[i] : "(nothing)")
                       << "\n  by taps: " << (i < b.size() ? b[i] : "(nothing)");
            }
        }
        ASSERT_TRUE(drag.bot->at_end(recipe)) << "the recipe was not played to its end";
    }
    for (const Rule& rule : every_drop_rule())
        EXPECT_TRUE(met.contains(rule)) << std::get<0>(rule) << ": " << std::get<1>(rule) << " (" << std::get<2>(rule)
                                        << ") onto " << std::get<3>(rule) << " was never met";
}

TEST(TapToPlace, TheBotPlaysBothRecipesToTheirEndMenusByTapsAlone) {
    testing_support::ShippedGame g(false);
    platform::Autoplay::Seams seams{g.seams(), {}, {}};
    seams.taps_only = true;
    platform::Autoplay bot(*g.game, seams, 1);
    stage::Stage& st = g.game->stage();
    // Before every frame the platform's pointer is what the bot's hand did: it never moves held.
    bool was_held = false;
    Vec2 pressed_at{};
    int moved_held = 0, lifts = 0, works = 0;
    const StageObject* lifted = nullptr;
    bool working = false;
    g.game->on_frame([&](double) {
        const Vec2 at = st.camera().screen_to_world(st.input().pointer_screen);
        if (st.input().primary_held && !was_held) pressed_at = at;
        if (st.input().primary_held && (std::abs(at.x - pressed_at.x) > 1e-4f || std::abs(at.y - pressed_at.y) > 1e-4f))
            ++moved_held;
        was_held = st.input().primary_held;
        if (st.tap_place().lifted() && st.tap_place().lifted() != lifted) ++lifts;
        lifted = st.tap_place().lifted();
        if (st.tap_place().working() && !working) ++works;
        working = st.tap_place().working();
    });
    const auto recipes = testing_support::shipped_recipes();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(recipes[i].name);
        if (i > 0) ASSERT_TRUE(bot.go_home(recipes[i - 1]).finished);
        const auto result = bot.play(recipes[i]);
        ASSERT_TRUE(result.finished) << result.failure;
    }
    EXPECT_EQ(moved_held, 0) << "frames in which a held finger had moved";
    EXPECT_GE(lifts, 20) << "things lifted by a tap";
    // The batter's and the ice cream's blender, the cake's cream.
    EXPECT_GE(works, 3) << "held rubs and stirs";
    for (const auto& line : g.game->services().lines) EXPECT_EQ(line.find("error:"), std::string::npos) << line;
}
