#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/cake/moulds.h"
#include "game/frame/unknown_choice.h"
#include "game/kitchen/real_scene.h"

using game::Mould;
using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

std::set<std::string> names_bound_to(RealScene& scene, std::string_view handler) {
    std::set<std::string> names;
    for (const stage::StageObject* o : scene.bound_to(handler)) names.insert(o->name());
    return names;
}

std::set<std::string> table_names() {
    std::set<std::string> names;
    for (const Mould& m : game::moulds) names.insert(std::string(m.name));
    return names;
}

}  // namespace

// The row of the moulding scene and the table name the same five moulds, each sprite the table
// names is baked, and so is the cream cover of every cream in the mould's panel of the
// decorating scene, where each mould's plain cake stands under the table's name.
TEST(Moulds, TheTableMatchesTheScenesAndTheBakedSprites) {
    RealScene moulding("04-moulding_baking.json", 4, {stand_in(1, "Scene1"), stand_in(3, "Scene3"), stand_in(5)});
    EXPECT_EQ(names_bound_to(moulding, "shape_btn"), table_names());
    const stage::SpriteCatalog& sprites = moulding.stage().sprites();
    for (const Mould& m : game::moulds)
        for (std::string_view sprite : {m.name, m.mixture, m.front, m.cake})
            EXPECT_TRUE(sprites.contains(std::string(sprite))) << m.name << ": " << sprite;

    RealScene decorating("05-cake_decorating.json", 5, {stand_in(1, "Scene1"), stand_in(4, "Scene4"), stand_in(6)});
    for (const Mould& m : game::moulds) {
        SCOPED_TRACE(m.name);
        EXPECT_NE(decorating.stage().find_any(m.cake), nullptr) << "the plain cake";
        const std::string handler = "shape" + std::string(m.name.substr(5)) + "_panel_work";
        const std::set<std::string> creams = names_bound_to(decorating, handler);
        EXPECT_EQ(creams.size(), 4u) << handler;
        for (const std::string& cream : creams) EXPECT_TRUE(sprites.contains(m.cream_cover(cream))) << cream;
    }
}

// The decorating scene sets each mould's objects in the table's order: "Shape1" first.
TEST(Moulds, EachMouldIsFoundByItsNameAtItsPlace) {
    for (std::size_t i = 0; i < game::moulds.size(); ++i) {
        const std::string name = "Shape" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        ASSERT_NE(game::find_mould(name), nullptr);
        EXPECT_EQ(&game::mould_of(name), game::find_mould(name));
        EXPECT_EQ(game::mould_of(name).name, name);
        EXPECT_EQ(game::index_of(game::mould_of(name)), i);
    }
    EXPECT_EQ(game::mould_of("Shape2").cream_cover("Mint2"), "Shape2_Mint2");
}

// A name no mould has is a loud error that names it; the lenient lookup finds nothing.
TEST(Moulds, AnUnknownNameFailsLoudlyNamingIt) {
    for (const char* name : {"", "Shape0", "Shape6", "shape1", "Shape1 ", "Shape1_Cake", "cone-1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(game::find_mould(name), nullptr);
        testing_support::expect_unknown_choice([name] { game::mould_of(name); }, "mould", name);
    }
}
