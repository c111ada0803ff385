#pragma once

#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sprinkle::tools {

// A bad value in a sound description: `path` is its JSON pointer ("/layers/0/envelope/attack").
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string path, const std::string& what)
        : std::runtime_error(what), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A JSON value together with where it sits in its document, so every complaint can say where.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    [[noreturn]] void fail(const std::string& what) const { throw DescriptionError(path_.empty() ? "/" : path_, what); }

    // Checks that this is an object whose keys are all in `allowed` ("comment" is always
    // allowed), so a misspelt key is an error instead of a silently ignored setting.
    void expect_object(std::initializer_list<std::string_view> allowed) const;

    bool has(std::string_view key) const;
    JsonNode at(std::string_view key) const;  // the key must be present
    std::vector<JsonNode> items() const;      // this must be a non-empty array
    // Every member but "comment"; this must be an object.
    std::vector<std::pair<std::string, JsonNode>> members() const;

    double number(double min = -std::numeric_limits<double>::infinity(),
                  double max = std::numeric_limits<double>::infinity()) const;
    std::string string() const;

    double number(std::string_view key, double fallback, double min = -std::numeric_limits<double>::infinity(),
                  double max = std::numeric_limits<double>::infinity()) const;

    // One of `names`, returned as its index.
    std::size_t choice(std::initializer_list<std::string_view> names) const;

private:
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace sprinkle::tools
