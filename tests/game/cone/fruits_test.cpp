#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/cone/fruits.h"
#include "game/frame/unknown_choice.h"
#include "game/kitchen/real_scene.h"

using scene_testing::RealScene;
using scene_testing::stand_in;

// The cutting scene's choice offers the table's fruits and no others, each under its own name;
// the machine has the particles that drop each of them in.
TEST(Fruits, TheTableMatchesTheCuttingChoiceAndTheMachine) {
    RealScene cutting("09-fruit_cutting.json", 9, {stand_in(1, "Scene1"), stand_in(8, "Scene7"), stand_in(10)});
    std::set<std::string> offered, table;
    for (const stage::StageObject* f : cutting.any("Fruits").children()) offered.insert(f->name());
    for (const game::Fruit& f : game::fruits) table.insert(std::string(f.name));
    EXPECT_EQ(offered, table);

    RealScene machine("10-ice_cream_machine.json", 10, {stand_in(0), stand_in(1, "Scene1"), stand_in(9, "Scene8"), stand_in(11)});
    for (const game::Fruit& f : game::fruits) {
        SCOPED_TRACE(f.name);
        const stage::StageObject* drop = machine.stage().find_any(f.drop);
        ASSERT_NE(drop, nullptr);
        EXPECT_TRUE(drop->has_particles());
    }
}

// Each number finds its own fruit, in the table's order; any other number fails loudly, naming it.
TEST(Fruits, AnUnknownNumberFailsLoudlyNamingIt) {
    for (std::size_t i = 0; i < game::fruits.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(&game::fruit_of(number), &game::fruits[i]);
        EXPECT_EQ(game::index_of(game::fruit_of(number)), i);
    }
    for (int number : {0, 7, -1, 16}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(game::find_fruit(number), nullptr);
        testing_support::expect_unknown_choice([number] { game::fruit_of(number); }, "fruit", std::to_string(number));
    }
}
