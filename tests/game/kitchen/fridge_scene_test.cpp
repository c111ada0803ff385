/*
 * Plays the cake and cone fridge scenes by pointer input and checks the door, the typed
 * instruction, the drops, the next button and the back key. Each test loops over both fridges and
 * builds a new FridgeGame per round, so placed ingredients do not carry over, while the
 * GameManager singleton outlives the rounds. After the intro a tap opens the door, and with that
 * the objects gain the drag component that lets them be moved. Results are read from the stage
 * objects, the controller's counter and the number of sounds played.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/kitchen/real_scene.h"
#include "game/cake/fridge.h"
#include "game/cone/fridge.h"
#include "game/frame/game_manager.h"

using game::GameManager;
using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

// The two fridges play alike; these are the differences the scenes and rules carry.
struct Fridge {
    const char* file;
    int index;
    const char* name;
    const char* hint;
    // Compared with the type_name() of an object's components, so it must match the name the
    // scene's drag component reports.
    const char* drag;
    // Entry i is the sprite that place i shows once ingredient i is accepted: for Egg (i = 3) that
    // is egg1 in the cake scene and egg in the cone scene.
    std::array<const char*, 5> placed;  // Flour, Yogurt, Baking_Powder, Egg, Milk
};

const Fridge cake_fridge{"02-cake_fridge.json", 2, "Scene2", "Ref_Ind", "Drag", {"flour", "yoghourt", "baking1", "egg1", "milk1"}};
// The scene name and the index differ here: 7 is the index compared with current_scene(), while
// Scene6 only labels failure messages.
const Fridge cone_fridge{"07-cone_fridge.json", 7, "Scene6", "Ind1", "Drag3",
                         {"Ice cream powder", "yoghourt", "Sugar", "egg", "milk"}};
const Fridge fridges[] = {cake_fridge, cone_fridge};

constexpr std::array<const char*, 5> ingredients = {"Flour", "Yogurt", "Baking_Powder", "Egg", "Milk"};
// Runs parallel to ingredients: place i is the one that accepts ingredient i. Reorder both arrays
// together, and Fridge::placed with them.
constexpr std::array<const char*, 5> fridge_places = {"Flour_Shadow", "Yogurt_Shadow", "Baking_Powder_Shadow", "Egg_Shadow",
                                               "Milk_Shadow"};
// The five ingredients plus Water_Jug, Cream and Fruit_Plate, which can be dragged but which no
// place accepts.
constexpr std::array<const char*, 8> fridge_objects = {"Flour", "Baking_Powder", "Water_Jug", "Cream",
                                                       "Egg",   "Yogurt",        "Milk",      "Fruit_Plate"};

class FridgeGame : public RealScene {
public:
    explicit FridgeGame(const Fridge& f)
        : RealScene(f.file, f.index, {stand_in(1, "Scene1"), stand_in(f.index + 1)}), fridge(f) {}

    bool draggable(const char* object) {
        // A component marked for removal can still be in the list, so it must not count as making
        // the object draggable.
        for (const auto& c : any(object).components())
            if (!c->removal_pending() && c->type_name() == fridge.drag) return true;
        return false;
    }
    // The scene must hold a FridgeScene, because the found pointer is dereferenced directly; call
    // this before leaving the fridge.
    game::FridgeScene& controller() { return *stage().find_component<game::FridgeScene>(); }

    // Past the 3 s intro, the door tapped and swung open.
    void open_fridge() {
        (*this)->wait(3.05);
        (*this)->press_at(find("Refrigerator_Door_Close").collider_bounds().center());
        (*this)->release();
        (*this)->wait(0.25);
    }

    // A reference, not a copy: the Fridge passed in must outlive the game, as the entries of the
    // static fridges array do.
    const Fridge& fridge;
};

}  // namespace

TEST(Fridge, DoorIgnoresTapsForThreeSecondsThenOpensOnATap) {
    for (const Fridge& f : fridges) {
        SCOPED_TRACE(f.name);
        // The singleton keeps its value between rounds, so it is cleared first; otherwise the 1
        // checked below could be left over from an earlier scene.
        GameManager::Instance().scene_manage = 0;
        FridgeGame g(f);
        EXPECT_EQ(GameManager::Instance().scene_manage, 1) << "the first cooking scene of a recipe";
        const stage::Vec2 door = g.find("Refrigerator_Door_Close").collider_bounds().center();

        // The tap lands at 2.9 s and the checks run at 3.2 s, when the door is already live. This
        // also proves that an early tap is not remembered and acted on later.
        g->wait(2.9);
        g->press_at(door);
        g->release();
        g->wait(0.3);
        EXPECT_TRUE(g.any("Refrigerator_Door_Close").active_self()) << "a tap before 3 s does nothing";
        EXPECT_FALSE(g.draggable("Flour"));
        EXPECT_FALSE(g.any("Text").active_self());
        EXPECT_TRUE(g.find(f.hint).sprite().visible);
        EXPECT_TRUE(g.find("Refrigerator_Door_Close").button().enabled);

        g->press_at(door);
        g->release();
        EXPECT_FALSE(g.find(f.hint).sprite().visible) << "the hint goes at once";
        EXPECT_TRUE(g.any("Refrigerator_Door_Close").active_self());
        g->wait(0.2);
        EXPECT_FALSE(g.any("Refrigerator_Door_Close").active_self());
        EXPECT_TRUE(g.find("Refrigerator_Door_Open").sprite().visible);
        for (const char* object : fridge_objects) EXPECT_TRUE(g.draggable(object)) << object;
    }
}

TEST(Fridge, InstructionIsTypedLetterByLetterAndReadWholeBeforeItGoes) {
    for (const Fridge& f : fridges) {
        SCOPED_TRACE(f.name);
        FridgeGame g(f);
        const std::string full = g.controller().full;
        ASSERT_FALSE(full.empty());
        const auto& label = g.find("Text").text();
        EXPECT_EQ(label.visible_characters, 0);
        g->wait(0.5);
        // Five letters after 0.5 s is a pace of about ten a second.
        EXPECT_EQ(label.visible_characters, 5);
        g->wait(2.45);
        EXPECT_EQ(label.text, full);
        EXPECT_EQ(label.visible_characters, static_cast<int>(full.size())) << "shown whole before 3 s";
    }
}

TEST(Fridge, EachIngredientIsAcceptedOnlyOnItsOwnPlace) {
    for (const Fridge& f : fridges) {
        // A new game for each ingredient keeps the counts absolute: ing starts at 0 and the sounds
        // are this ingredient's own.
        for (std::size_t i = 0; i < ingredients.size(); ++i) {
            const char* object = ingredients[i];
            SCOPED_TRACE(std::string(f.name) + " " + object);
            FridgeGame g(f);
            g.open_fridge();
            const stage::Vec3 home = g.find(object).position();
            for (std::size_t k = 0; k < fridge_places.size(); ++k) {
                if (k == i) continue;
                // In one step, so as not to pass over its own place on the way.
                g.drag_onto(object, fridge_places[k], 1);
                EXPECT_TRUE(g.any(object).active_self()) << "not on " << fridge_places[k];
                EXPECT_EQ(g.find(object).sprite().order, 10) << "held above the fridge and the table";
                g->release();
                // No wait after the release: the object must be home at once, not on its way.
                EXPECT_EQ(g.find(object).position(), home);
                EXPECT_EQ(g.find(object).sprite().order, 3);
            }
            EXPECT_EQ(g.controller().ing, 0);
            const int leaves = g.plays("Leave_Sound");
            // One sound for each refused drop: five places less its own makes four. The count is
            // kept to show below that letting go after an accepted drop adds none.
            EXPECT_EQ(leaves, 4);

            g.drag_onto(object, fridge_places[i]);
            EXPECT_FALSE(g.any(object).active_self()) << "accepted while still held";
            EXPECT_EQ(g.find(fridge_places[i]).sprite().sprite, f.placed[i]);
            EXPECT_EQ(g.controller().ing, 1);
            EXPECT_EQ(g.plays("Position_Sound"), 1);
            g->release();
            EXPECT_EQ(g.plays("Leave_Sound"), leaves);
        }
    }
}

TEST(Fridge, ObjectsWithoutAPlaceAlwaysGoBack) {
    for (const Fridge& f : fridges) {
        SCOPED_TRACE(f.name);
        FridgeGame g(f);
        g.open_fridge();
        for (const char* object : {"Water_Jug", "Cream", "Fruit_Plate"})
            for (const char* place : fridge_places) {
                SCOPED_TRACE(std::string(object) + " onto " + place);
                const stage::Vec3 home = g.find(object).position();
                g.drag_onto(object, place);
                g->release();
                EXPECT_EQ(g.find(object).position(), home);
                EXPECT_TRUE(g.draggable(object));
            }
        EXPECT_EQ(g.controller().ing, 0);
        EXPECT_EQ(g.plays("Position_Sound"), 0);
    }
}

TEST(Fridge, FifthPlacementCelebratesOnceAndTheNextButtonLeadsOn) {
    for (const Fridge& f : fridges) {
        SCOPED_TRACE(f.name);
        FridgeGame g(f);
        g.open_fridge();
        for (std::size_t i = 0; i < ingredients.size(); ++i) {
            // Checked before each drop, with 0 to 4 ingredients already placed.
            EXPECT_EQ(g.plays("Winning_Sound"), 0) << "not before the fifth";
            g.drag_onto(ingredients[i], fridge_places[i], 1);
            g->release();
        }
        EXPECT_EQ(g.controller().ing, 5);
        EXPECT_EQ(g.plays("Winning_Sound"), 1);
        EXPECT_TRUE(g.find("Fragments").particles().is_playing());
        // At 0.45 s the button must still stand exactly at its parked x. The next wait takes it to
        // 1.65 s, past the delay and the slide, where a small tolerance allows for rounding.
        g->wait(0.45);
        EXPECT_EQ(g.find("Next_Button").position().x, 14.0f) << "it waits 0.5 s";
        g->wait(1.2);
        EXPECT_NEAR(g.find("Next_Button").position().x, 2.56f, 1e-3f);
        EXPECT_NEAR(g.find("Next_Button").position().y, 4.16f, 1e-3f);
        g->wait(5);
        EXPECT_EQ(g.plays("Winning_Sound"), 1) << "once";

        g->press_at(g.find("Next_Button").collider_bounds().center());
        g->release();
        // The flag is cleared at once, but the fridge is still the current scene; the change
        // follows within the next 0.5 s.
        EXPECT_EQ(GameManager::Instance().scene_manage, 0);
        EXPECT_EQ(g.stage().current_scene(), f.index);
        g->wait(0.5);
        EXPECT_EQ(g.stage().current_scene(), f.index + 1);
    }
}

TEST(Fridge, BackKeyLeavesForTheRecipeChoiceAtAnyTime) {
    for (const Fridge& f : fridges) {
        // The first moment leaves during the intro with the door closed, the second after
        // open_fridge(), about 3.3 s in.
        for (double at : {0.0, 4.0}) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(at));
            FridgeGame g(f);
            if (at > 0) g.open_fridge();
            g->back(1);
            EXPECT_EQ(g.stage().scene_name(), "Scene1");
            EXPECT_EQ(GameManager::Instance().scene_manage, 1) << "only the next button clears it";
        }
    }
}

// Two quick taps on the door: it opens once, every object gets one drag, and nothing goes wrong.
TEST(Fridge, TheDoorTakesOneTap) {
    for (const Fridge& f : fridges) {
        SCOPED_TRACE(f.name);
        FridgeGame g(f);
        g->wait(3.05);
        const stage::Vec2 door = g.find("Refrigerator_Door_Close").collider_bounds().center();
        // With no wait between them, the second tap comes while the closed door is still active
        // and swinging.
        for (int tap = 0; tap < 2; ++tap) {
            g->press_at(door);
            g->release();
        }
        g->wait(0.5);
        EXPECT_FALSE(g.any("Refrigerator_Door_Close").active_self());
        EXPECT_EQ(g->log_count("error"), 0);
        for (const char* object : fridge_objects) {
            int drags = 0;
            // Unlike draggable(), this counts components awaiting removal too, so a second one
            // added and then dropped would still show.
            for (const auto& c : g.any(object).components()) drags += c->type_name() == f.drag;
            EXPECT_EQ(drags, 1) << object;
        }
    }
}

// A finger already on the egg beside the closed door when the door swings open: that press
// does not drag the egg, so the egg neither jumps nor flies back to a place it never had.
TEST(Fridge, AnIngredientHeldWhileTheDoorOpensStaysWhereItIs) {
    for (const Fridge& f : fridges) {
        for (const char* object : {"Egg", "Milk"}) {
            SCOPED_TRACE(std::string(f.name) + ", " + object);
            FridgeGame g(f);
            g->wait(3.05);
            g->press_at(g.find("Refrigerator_Door_Close").collider_bounds().center());
            g->release();

            // A point of the ingredient that the door does not cover.
            const stage::Bounds own = g.find(object).collider_bounds();
            const stage::Bounds door = g.find("Refrigerator_Door_Close").collider_bounds();
            // Just inside the right edge of the uncovered part. If, say, the ingredient spans x
            // from -2 to -1 and the door starts at -1.5, the point is -1.55.
            const stage::Vec2 at{std::min(own.max.x, door.min.x) - 0.05f, own.center().y};
            ASSERT_TRUE(own.contains(at) && !door.contains(at)) << "the scene shows some of it beside the door";
            const stage::Vec3 rest = g.find(object).position();
            g->press_at(at);
            // The finger stays down beyond the 0.2 s the door takes to open, so the drag component
            // arrives during the press.
            g->wait(0.3);
            ASSERT_TRUE(g.draggable(object)) << "the door has opened under the finger";
            g->move_to({0, -1}, 5);
            g->release();
            EXPECT_EQ(g.find(object).position(), rest);
            EXPECT_EQ(g.plays("Leave_Sound"), 0);

            // Compared as std::string because two const char* would compare addresses. 3 and 4 are
            // the indices of Egg_Shadow and Milk_Shadow.
            g.drag_onto(object, fridge_places[object == std::string("Egg") ? 3 : 4]);
            EXPECT_FALSE(g.any(object).active_self()) << "the next press drags it to its place";
        }
    }
}
