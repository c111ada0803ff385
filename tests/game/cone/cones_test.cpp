#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/cone/cones.h"
#include "game/frame/unknown_choice.h"
#include "game/kitchen/real_scene.h"

using scene_testing::RealScene;
using scene_testing::stand_in;

namespace {

// The sprites shown by the scene's buttons bound to the handler, hidden ones too: the machine
// keeps the pressed button's sprite as the choice.
std::set<std::string> shown_by(RealScene& scene, std::string_view handler) {
    std::set<std::string> sprites;
    for (stage::StageObject* o : scene.bound_to(handler)) sprites.insert(o->sprite().sprite);
    return sprites;
}

template <class Table>
std::set<std::string> names(const Table& table) {
    std::set<std::string> n;
    for (const auto& entry : table) n.insert(std::string(entry.name));
    return n;
}

}  // namespace

// The machine's cone row and flavour panel show the table's cones and flavours and no others,
// and every picture the tables name is baked.
TEST(Cones, TheTablesMatchTheMachineAndTheBakedSprites) {
    RealScene machine("10-ice_cream_machine.json", 10, {stand_in(0), stand_in(1, "Scene1"), stand_in(9, "Scene8"), stand_in(11)});
    EXPECT_EQ(shown_by(machine, "cone_btn"), names(game::cones));
    EXPECT_EQ(shown_by(machine, "ice_cream_btn"), names(game::flavours));
    const stage::SpriteCatalog& sprites = machine.stage().sprites();
    for (const game::Cone& c : game::cones)
        for (const std::string& sprite : {std::string(c.name), c.front(), c.back()})
            EXPECT_TRUE(sprites.contains(sprite)) << c.name << ": " << sprite;
    for (const game::Flavour& f : game::flavours)
        for (std::string_view sprite : {f.name, f.in_machine})
            EXPECT_TRUE(sprites.contains(std::string(sprite))) << f.name << ": " << sprite;
}

TEST(Cones, ItsPicturesAreNamedAfterIt) {
    EXPECT_EQ(game::cone_of("cone-4").front(), "cone-4 1");
    EXPECT_EQ(game::cone_of("cone-4").back(), "cone-4-back");
    EXPECT_EQ(game::cone_front("cone-8"), "cone-8 1") << "by the rule for a cone the table lacks";
    EXPECT_EQ(game::cone_back("cone-8"), "cone-8-back");
}

// Each name finds its own entry; a name that is none fails loudly, naming it.
TEST(Cones, AnUnknownConeOrFlavourFailsLoudlyNamingIt) {
    for (const game::Cone& c : game::cones) EXPECT_EQ(&game::cone_of(c.name), &c);
    for (const game::Flavour& f : game::flavours) EXPECT_EQ(&game::flavour_of(f.name), &f);
    struct Case {
        const char* name;
        bool cone;  // else a flavour
    };
    const Case cases[] = {{"", true},         {"cone-0", true},         {"cone-8", true},     {"Cone-1", true},
                          {"cone-1 1", true}, {"flavour-1", true},      {"", false},          {"flavour-6", false},
                          {"flavour-1-copy", false}, {"cone-1", false}, {"Flavour-2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cone ? "cone " : "flavour ") + "\"" + c.name + "\"");
        EXPECT_EQ(c.cone ? static_cast<const void*>(game::find_cone(c.name))
                         : static_cast<const void*>(game::find_flavour(c.name)),
                  nullptr);
        testing_support::expect_unknown_choice(
            [&c] { c.cone ? static_cast<void>(game::cone_of(c.name)) : static_cast<void>(game::flavour_of(c.name)); },
            c.cone ? "cone" : "flavour", c.name);
    }
}
