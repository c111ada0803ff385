// The pause menu over every cooking scene: while it is open the scene under its veil takes no
// press, drag, rub or tap-to-place, at any moment of the recipe. The bot plays each recipe; after
// each of its moves the menu is opened and everything the scene offers is tried under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/frame/game_manager.h"
#include "game/menus/pause_menu.h"
#include "platform/headless/autoplay.h"
#include "shipped_game.h"
#include "stage/offers.h"
#include "stage/stage.h"

namespace {

using stage::Offer;
using stage::StageObject;
using stage::Vec2;

bool in_menu(const StageObject& o) {
    for (const StageObject* n = &o; n; n = n->parent())
        if (n->name() == "PauseBtn") return true;
    return false;
}

bool on_screen(const stage::Stage& st, Vec2 p) {
    const stage::Camera& cam = st.camera();
    return std::abs(p.x - cam.position().x) < cam.half_width() && std::abs(p.y - cam.position().y) < cam.half_height();
}

// The pause menu opened, its buttons fanned out; the scene under it goes on.
class OpenMenu {
public:
    explicit OpenMenu(platform::HeadlessGame& game) : game_(game), scene_(game.stage().current_scene()) {
        // A thing passing over the pause button may hide it a moment; the menu opens all the same.
        const Vec2 pause_at = game_.find("PauseBtn").collider_bounds().center();
        if (game_.stage().hit_test(pause_at) == &game_.find("PauseBtn")) tap(pause_at);
        else game_.stage().find_component<game::Pause_Menu_New>()->pause();
        game_.wait(0.5);
    }
    ~OpenMenu() {
        const stage::Stage& st = game_.stage();
        if (st.current_scene() != scene_ || st.load_pending()) return;
        // Folded at once as far as a finger goes: the buttons fly home while the bot plays on.
        tap(game_.find("close").collider_bounds().center());
    }
    OpenMenu(const OpenMenu&) = delete;
    OpenMenu& operator=(const OpenMenu&) = delete;

    // What the scene would show for each of the kinds a finger may try.
    struct Findings {
        std::set<std::string> tried;       // the kinds of thing the scene offered, tried under the veil
        std::vector<std::string> reached;  // what the finger reached all the same
    };

    void try_everything(Findings& out) {
        stage::Stage& st = game_.stage();
        if (st.current_scene() != scene_ || st.load_pending()) return;
        touch_the_whole_screen(out);
        // Gathered first: the scene goes on while they are tried, and may take some away.
        std::vector<Try> tries;
        const stage::Offers offers = st.offers();
        for (const Offer& offer : offers.all()) {
            if (!offer.object || in_menu(*offer.object)) continue;
            StageObject& o = *offer.object;
            switch (offer.kind) {
                case Offer::Kind::Drag:
                case Offer::Kind::Steer:
                case Offer::Kind::Carry:
                case Offer::Kind::Swipe:
                    if (o.active() && o.has_collider() && o.collider().enabled && on_screen(st, o.collider_bounds().center()))
                        tries.push_back({"drag", &o, o.serial(), {o.collider_bounds().center()}});
                    break;
                case Offer::Kind::Press: tries.push_back({"press", &o, o.serial(), {offer.area.center()}}); break;
                case Offer::Kind::Rub:
                    if (!offer.spots.empty()) tries.push_back({"rub", &o, o.serial(), offer.spots});
                    break;
            }
        }
        for (StageObject* o : st.objects())
            if (o->active() && !in_menu(*o) && o->has_button() && o->button().enabled && o->has_collider() &&
                o->collider().enabled && on_screen(st, o->collider_bounds().center()))
                tries.push_back({"tap", o, o->serial(), {o->collider_bounds().center()}});
        for (const Try& t : tries) {
            // Where a menu button lies over the spot, the finger rightly meets the button.
            if (!still_here(t) || over_a_menu_button(t.points.front())) continue;
            out.tried.insert(t.kind);
            if (t.kind == "drag") drag(*t.object, t.points.front(), out);
            if (t.kind == "press") press_inside(*t.object, t.points.front(), out);
            if (t.kind == "rub") rub(*t.object, t.points, out);
            if (t.kind == "tap") tap_button(*t.object, t.points.front(), out);
        }
        // With tap-to-place on: a tap on a thing to drag lifts nothing, and a finger held still
        // on the cake or the bowl does no work.
        st.tap_place().set_on(true);
        for (const Offer& offer : offers.all()) {
            if (!offer.object || in_menu(*offer.object)) continue;
            const Try t{"", offer.object, offer.object->serial(), {}};
            if (!still_here(t)) continue;
            if (offer.kind == Offer::Kind::Drag && offer.object->has_collider()) {
                const Vec2 at = offer.object->collider_bounds().center();
                if (!on_screen(st, at) || over_a_menu_button(at)) continue;
                out.tried.insert("lift");
                tap(at);
                if (const StageObject* lifted = st.tap_place().lifted())
                    out.reached.push_back("tap-to-place: a tap lifted " + lifted->name());
            }
            if ((offer.kind == Offer::Kind::Rub && !offer.spots.empty()) || offer.kind == Offer::Kind::Steer) {
                const Vec2 at = offer.kind == Offer::Kind::Rub ? offer.spots.front() : offer.area.center();
                if (!on_screen(st, at) || over_a_menu_button(at)) continue;
                out.tried.insert("hold");
                const int rubbed = game::GameManager::Instance().CountRay;
                game_.press_at(at);
                bool worked = false;
                for (int frame = 0; frame < 40; ++frame) {
                    game_.step_frames(1);
                    worked = worked || st.tap_place().working();
                }
                game_.release();
                if (worked) out.reached.push_back("tap-to-place: a finger held on " + offer.object->name() + " did the work");
                if (game::GameManager::Instance().CountRay != rubbed)
                    out.reached.push_back("tap-to-place: a finger held on the cake rubbed the cream on");
            }
        }
        st.tap_place().set_on(false);
    }

private:
    struct Try {
        std::string kind;
        StageObject* object;
        std::uint64_t serial;
        std::vector<Vec2> points;
    };

    void tap(Vec2 at) {
        game_.press_at(at);
        game_.release();
    }

    // Wherever a finger goes down on the screen it meets the veil or the menu.
    void touch_the_whole_screen(Findings& out) {
        stage::Stage& st = game_.stage();
        const stage::Camera& cam = st.camera();
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 16; ++j) {
                const Vec2 at{cam.position().x - cam.half_width() * 0.98f + cam.half_width() * 1.96f * static_cast<float>(i) / 8,
                              cam.position().y - cam.half_height() * 0.98f + cam.half_height() * 1.96f * static_cast<float>(j) / 16};
                const StageObject* top = st.hit_test(at);
                if (!top || !in_menu(*top))
                    out.reached.push_back((top ? top->name() : std::string("nothing")) + " at (" + std::to_string(at.x) + ", " +
                                          std::to_string(at.y) + ")");
            }
    }

    // A finger down at `at`: it must have gone to the veil.
    bool press_is_veiled(Vec2 at, const std::string& what, Findings& out) {
        game_.press_at(at);
        const StageObject* pressed = game_.stage().pressed_object();
        if (pressed && pressed->name() == "Pause_Veil") return true;
        out.reached.push_back(what + ": the press went to " + (pressed ? pressed->name() : std::string("nothing")));
        return false;
    }

    void drag(StageObject& o, Vec2 from, Findings& out) {
        const Vec2 before = o.position().xy();
        press_is_veiled(from, "drag " + o.name(), out);
        game_.move_to(from + Vec2{0.8f, 0.8f}, 6);
        const Vec2 followed = before + Vec2{0.8f, 0.8f};
        if (std::abs(o.position().x - followed.x) < 0.05f && std::abs(o.position().y - followed.y) < 0.05f)
            out.reached.push_back("drag " + o.name() + ": it followed the finger");
        game_.release();
    }

    void press_inside(StageObject& o, Vec2 at, Findings& out) {
        const int eaten = game::GameManager::Instance().eat;
        const std::size_t objects = game_.stage().objects().size();
        press_is_veiled(at, "press " + o.name(), out);
        game_.release();
        if (game::GameManager::Instance().eat != eaten) out.reached.push_back("press " + o.name() + ": a bite was taken");
        if (game_.stage().objects().size() > objects) out.reached.push_back("press " + o.name() + ": something was put down");
    }

    void rub(StageObject& o, const std::vector<Vec2>& spots, Findings& out) {
        const int rubbed = game::GameManager::Instance().CountRay;
        const std::size_t objects = game_.stage().objects().size();
        press_is_veiled(spots.front(), "rub " + o.name(), out);
        for (const Vec2& spot : spots) game_.move_to(spot, 2);
        game_.release();
        if (game::GameManager::Instance().CountRay != rubbed) out.reached.push_back("rub " + o.name() + ": the cream was rubbed on");
        if (game_.stage().objects().size() > objects) out.reached.push_back("rub " + o.name() + ": cream dabs were left");
    }

    void tap_button(StageObject& o, Vec2 at, Findings& out) {
        const std::string tapped = game_.stage().tapped_button();
        press_is_veiled(at, "tap " + o.name(), out);
        game_.release();
        if (game_.stage().tapped_button() != tapped) out.reached.push_back("tap " + o.name() + ": its button was tapped");
    }

    bool over_a_menu_button(Vec2 at) const {
        const StageObject* top = game_.stage().hit_test(at);
        return top && in_menu(*top) && top->name() != "Pause_Veil";
    }

    // The thing to try is still in the scene the menu was opened over.
    bool still_here(const Try& t) const {
        const stage::Stage& st = game_.stage();
        if (st.current_scene() != scene_ || st.load_pending()) return false;
        const auto& all = st.objects();
        return std::find(all.begin(), all.end(), t.object) != all.end() && t.object->serial() == t.serial &&
               t.object->active();
    }

    platform::HeadlessGame& game_;
    int scene_;
};

}  // namespace

TEST(PauseVeil, NothingInAnyCookingSceneTakesAFingerWhileTheMenuIsOpen) {
    // What each cooking scene must have offered (and had tried under the veil) in one play.
    const std::map<int, std::set<std::string>> offered = {
        {2, {"drag", "lift"}},         {3, {"tap", "drag", "lift", "hold"}},  {4, {"tap", "drag", "lift"}},
        {5, {"tap", "rub", "press", "hold"}},                                  {7, {"tap", "drag", "lift"}},
        {8, {"tap", "drag", "lift", "hold"}},  {9, {"tap", "drag", "lift"}},   {10, {"tap", "drag", "lift"}},
        {11, {"tap", "press"}},
    };
    const std::vector<platform::RecipePath> recipes = [] {
        testing_support::ShippedGame probe;
        return platform::recipe_paths(probe.game->stage().scenes());
    }();
    std::map<int, OpenMenu::Findings> seen;
    for (const platform::RecipePath& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        testing_support::ShippedGame g(false);
        platform::Autoplay bot(*g.game, {g.seams(), {}, {}}, 1);
        stage::Stage& st = g.game->stage();
        for (int scene : recipe.scenes) {
            const auto reached = bot.reach(recipe, scene);
            ASSERT_TRUE(reached.finished) << reached.failure;
            if (!st.try_find("PauseBtn")) continue;
            for (int moves = 0; moves < 400 && st.current_scene() == scene && !st.load_pending(); ++moves) {
                if (st.try_find("PauseBtn")) {
                    OpenMenu menu(*g.game);
                    menu.try_everything(seen[scene]);
                }
                bot.move(recipe);
            }
        }
    }
    for (const auto& [scene, kinds] : offered) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const OpenMenu::Findings& f = seen[scene];
        for (const std::string& kind : kinds) EXPECT_TRUE(f.tried.contains(kind)) << "never offered a " << kind;
        if (!f.reached.empty()) ADD_FAILURE() << f.reached.size() << " reached under the veil, the first: " << f.reached.front();
    }
}
