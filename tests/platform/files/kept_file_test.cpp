#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/kept_file.h"
#include "support/fixture.h"

using platform::KeptFile;
using testing_support::TempDir;

// Every kept file of the game holds one JSON object: the read tells the object, a fresh install
// (no file), a file that cannot be read, or text that is no such object, each as it is.
TEST(KeptFile, ReadsAJsonObjectOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nothing: no file
        bool object, missing, unreadable;
        const char* fault;
    };
    const Case cases[] = {
        {"an object", R"({"a": 1})", true, false, false, ""},
        {"no file yet", std::nullopt, false, true, false, ""},
        {"empty", "", false, false, true, "is empty"},
        {"too big", std::string(300, ' ') + "{}", false, false, true, "is too big"},
        {"not JSON", "a: 1", false, false, false, "is not a JSON object"},
        {"an array", "[1]", false, false, false, "is not a JSON object"},
        {"a key twice", R"({"a": 1, "a": 2})", false, false, false, "gives \"a\" twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.text) dir.write("kept.json", *c.text);
        const KeptFile::ReadObject read = KeptFile(dir.path(), "kept.json", 256).read_object();
        EXPECT_EQ(read.object.has_value(), c.object);
        if (read.object) EXPECT_EQ(read.object->at("a"), 1);
        EXPECT_EQ(read.missing, c.missing);
        EXPECT_EQ(read.unreadable, c.unreadable);
        EXPECT_NE(read.fault.find(c.fault), std::string::npos) << read.fault;
        if (c.object || c.missing) EXPECT_EQ(read.fault, "");
    }
    EXPECT_TRUE(KeptFile({}, "kept.json", 256).read_object().missing) << "no folder keeps nothing";
}
