#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/frame/choices.h"

namespace testing_support {

// The lookup fails loudly: an UnknownChoice that names the kind of choice and the name asked for.
template <class Lookup>
void expect_unknown_choice(Lookup lookup, std::string_view kind, const std::string& name) {
    try {
        lookup();
        ADD_FAILURE() << "no error for the " << kind << " \"" << name << "\"";
    } catch (const game::UnknownChoice& e) {
        EXPECT_EQ(e.name(), name);
        const std::string said = std::string(kind) + " is named \"" + name + "\"";
        EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
}

}  // namespace testing_support
