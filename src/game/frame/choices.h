#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A choice read by a name that no entry of its table has: a typing mistake in a scene file or in
// the code, never the child's doing. The frame loop logs it as one line and goes on.
class UnknownChoice : public std::runtime_error {
public:
    UnknownChoice(std::string_view kind, std::string_view name)
        : std::runtime_error("no " + std::string(kind) + " is named \"" + std::string(name) + "\""),
          name_(name) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// The entry of a choice's table (moulds, cones, flavours) with that name, or none.
template <class Entry>
const Entry* find_choice(std::span<const Entry> table, std::string_view name) {
    for (const Entry& e : table)
        if (e.name == name) return &e;
    return nullptr;
}

// The entry with that name; an UnknownChoice naming it and the kind for any other name.
template <class Entry>
const Entry& choice_of(std::span<const Entry> table, std::string_view kind, std::string_view name) {
    if (const Entry* e = find_choice(table, name)) return *e;
    throw UnknownChoice(kind, name);
}

}  // namespace game
