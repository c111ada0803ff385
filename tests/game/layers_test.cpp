/*
 * Runs the layer-checking CMake script over a small source tree made for each case, and judges it
 * by exit code and output. check() writes the case's source texts to a temporary folder with a
 * generated table of the layers, runs the script on both through a shell and hands back the
 * result. A house that should fail needs both a nonzero code and the expected fault in the output.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/fixture.h"

// The check that keeps the game's layers straight, run over a three-layer house of its own:
// low (links stage), mid (links low) and top (links mid), with the one file of each given by the case.
namespace {

// The last three are CMake lists, split at semicolons. An entry ending in a slash covers a folder,
// any other a single header.
struct Layer {
    const char* name;
    const char* own;    // the headers it holds
    const char* links;  // what it links
    const char* may;    // the headers of what it links
};

// may repeats by hand the own entries of the directly linked layers, so the two must change
// together. Links do not carry on: top gets mid/ and settings.h from mid, but not low/, though mid
// links low.
constexpr Layer house[] = {
    {"low", "low/", "stage", "stage/"},
    {"mid", "mid/;settings.h", "low;stage", "low/;stage/"},
    {"top", "top/", "mid", "mid/;settings.h"},
};

testing_support::Ran check(const std::map<std::string, std::string>& texts) {
    testing_support::TempDir dir;
    std::string table = "set(layers \"\")\n";
    for (const Layer& layer : house) {
        const std::string name = layer.name;
        const auto text = texts.find(name);
        // A layer the case leaves out still gets an empty file, so the path in its table entry
        // exists.
        const auto file = dir.write("src/" + name + "/" + name + ".cpp", text == texts.end() ? "" : text->second);
        table += "set(layer_" + name + "_files \"" + file.string() + "\")\n";
        table += "set(layer_" + name + "_own \"" + layer.own + "\")\n";
        table += "set(layer_" + name + "_links \"" + layer.links + "\")\n";
        table += "set(layer_" + name + "_may \"" + layer.may + "\")\n";
        table += "list(APPEND layers " + name + ")\n";
    }
    const auto table_file = dir.write("table.cmake", table);
    // CMake needs the -D definitions before -P for the script to see them. ROOT is the src folder,
    // which is why faults name files as low/low.cpp.
    return testing_support::shell("'" SPRINKLE_CMAKE "' -DTABLE='" + table_file.string() + "' -DROOT='" + (dir.path() / "src").string() +
                                  "' -P '" SPRINKLE_LAYERS_SCRIPT "'");
}

}  // namespace

TEST(GameLayers, AnIncludeOfALayerNotLinkedFailsNamingTheFileAndTheInclude) {
    struct Case {
        const char* why;
        std::map<std::string, std::string> texts;
        const char* fault;  // empty: the house passes
    };
    // The near misses share a beginning with an allowed entry: settings.hpp starts with
    // settings.h, and middle/x.h starts with mid but not with mid/.
    const Case cases[] = {
        {"each includes itself and what it links",
         {{"low", "#include \"low/low.h\"\n#include \"stage/stage.h\"\n#include <vector>\n"},
          {"mid", "#include \"low/low.h\"\n#include \"settings.h\"\n"},
          {"top", "#include \"mid/mid.h\"\n#include \"settings.h\"\n"}},
         ""},
        {"the bottom includes the top", {{"low", "#include \"low/low.h\"\n#include \"top/top.h\"\n"}},
         "low/low.cpp includes \"top/top.h\", but the low layer links only stage"},
        {"the middle includes the top", {{"mid", "#include \"top/top.h\"\n"}},
         "mid/mid.cpp includes \"top/top.h\", but the mid layer links only low, stage"},
        {"the top reaches round the middle", {{"top", "#include \"low/low.h\"\n"}},
         "top/top.cpp includes \"low/low.h\", but the top layer links only mid"},
        {"an indented directive still counts", {{"low", "  #  include \"mid/mid.h\"\n"}},
         "low/low.cpp includes \"mid/mid.h\""},
        {"a single header is matched whole, not as the start of a name", {{"top", "#include \"settings.hpp\"\n"}},
         "top/top.cpp includes \"settings.hpp\""},
        {"a folder is matched whole, not as the start of a name", {{"top", "#include \"middle/x.h\"\n"}},
         "top/top.cpp includes \"middle/x.h\""},
        {"an include in a comment is no include", {{"low", "// #include \"top/top.h\"\n/* #include \"top/top.h\" */\n"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const testing_support::Ran ran = check(c.texts);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(ran.code, 0) << ran.output;
        } else {
            EXPECT_NE(ran.code, 0);
            EXPECT_NE(ran.output.find(c.fault), std::string::npos) << ran.output;
        }
    }
}
