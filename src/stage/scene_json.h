#pragma once

// The checked reading of a scene file's JSON values, shared by the loader's reading and its
// checks: every problem is noted with its path, none stops the reading.

#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/math.h"

namespace stage::loader {

// Where a number of the scene format must lie: from low to high, or above low when low itself
// means nothing (a clip at 0 fps), or 0 besides (a tween that is instant). The scene schema
// beside the scene files gives the same ranges.
struct Range {
    double low, high;
    bool above_low = false;
    bool or_zero = false;
};

constexpr Range unit{0, 1};  // volume, alpha, colour components

// Object names in paths are cut to this many characters, so that no name is copied whole into
// the path of every object below it.
constexpr std::size_t name_shown = 60;

// What is wrong with one scene file, the first hundred problems of it.
class Problems {
public:
    void add(std::string line);
    bool empty() const { return lines_.empty(); }
    void append_to(std::vector<std::string>& out) const;
    std::string listed(std::string message) const;

private:
    std::vector<std::string> lines_;
    std::size_t more_ = 0;
};

std::string shown_name(const std::string& name);
std::string range_text(Range r, bool whole);
bool in_range(double x, Range r);

// Reads typed values out of one JSON value, noting every problem with its path.
class Reader {
public:
    using json = nlohmann::json;

    Reader(const json& j, std::string path, Problems& problems) : j_(j), path_(std::move(path)), problems_(problems) {}

    const std::string& path() const { return path_; }
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
    const json& at(const char* key) const { return j_.at(key); }
    void problem(const std::string& what) const { problems_.add(path_ + ": " + what); }
    void problem(const char* key, const std::string& what) const { problems_.add(path_ + "." + key + ": " + what); }

    Reader child(const char* key) const { return Reader(j_.at(key), path_ + "." + key, problems_); }
    Reader element(std::size_t i) const { return Reader(j_.at(i), path_ + "[" + std::to_string(i) + "]", problems_); }

    // Unknown keys are typing mistakes in a scene file; say which.
    void only(std::initializer_list<const char*> keys) const;

    // A true or false, or a text.
    template <class T>
    void get(const char* key, T& out) const {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>, "numbers are read with their range");
        if (!has(key)) return;
        const json& v = j_.at(key);
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return problem(key, "must be true or false");
        } else {
            if (!v.is_string()) return problem(key, "must be a text");
        }
        out = v.get<T>();
    }

    template <class T>
    void number(const char* key, T& out, Range range) const {
        if (has(key)) child(key).as_number(out, range);
    }

    // [x, y] or [x, y, z]; for `uniform` keys a single number n means (n, n, 1).
    void vec(const char* key, Vec3& out, Range range, bool uniform = false) const;
    void vec2(const char* key, Vec2& out, Range range) const;
    void color(const char* key, Color& out) const {
        if (has(key)) child(key).as_color(out);
    }

    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> values) const {
        if (!has(key)) return;
        const json& v = j_.at(key);
        if (v.is_string())
            for (const auto& [name, e] : values)
                if (v.get<std::string>() == name) {
                    out = e;
                    return;
                }
        std::string list;
        for (const auto& [name, e] : values) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        problem(key, "must be one of " + list);
    }

    // The value itself: an int whole and in range, or a float finite and in range. Nothing is
    // cut to fit, so a range must lie within what the type holds.
    template <class T>
    bool as_number(T& out, Range range) const {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
        constexpr bool whole = std::is_integral_v<T>;
        assert(range.low >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               range.high <= static_cast<double>(std::numeric_limits<T>::max()));
        if (j_.is_number()) {
            const double x = j_.get<double>();
            if (std::isfinite(x) && in_range(x, range) && (!whole || x == std::floor(x))) {
                out = static_cast<T>(x);
                return true;
            }
        }
        problem("must be " + range_text(range, whole) + (j_.is_number() ? ", not " + j_.dump() : ""));
        return false;
    }

    // [x, y] or [x, y, z]; z keeps its value when left out.
    bool as_vec(Vec3& out, Range range) const;
    void as_color(Color& out) const;

private:
    const json& j_;
    std::string path_;
    Problems& problems_;
};

}  // namespace stage::loader
