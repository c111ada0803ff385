/*
 * Turns raw JSON values into typed ones, noting what is wrong beside the path where it stands
 * instead of throwing. A Reader keeps references to one JSON value and one Problems list, so both
 * must outlive it, and the readers made for its children and elements write to that same list. An
 * output changes only when its whole value is good, so a caller's default survives a missing key
 * or a bad value.
 */
#include "stage/scene_json.h"

#include <algorithm>
#include <sstream>

namespace stage::loader {
namespace {

using nlohmann::json;

// Past this many problems a file has said enough; a huge broken one must not fill memory with them.
constexpr std::size_t problems_shown = 100;

constexpr const char* color_forms = "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";

// Whole numbers below 1e15 get 15 digits, since the usual 6 would print 1000000 as 1e+06; others
// keep 6, so 0.01 prints as 0.01.
std::string shown(double x) {
    std::ostringstream s;
    s.precision(std::abs(x) < 1e15 && x == std::floor(x) ? 15 : 6);
    s << x;
    return s.str();
}

}  // namespace

void Problems::add(std::string line) {
    if (lines_.size() < problems_shown) lines_.push_back(std::move(line));
    else ++more_;
}

void Problems::append_to(std::vector<std::string>& out) const {
    out.insert(out.end(), lines_.begin(), lines_.end());
    if (more_ > 0) out.push_back("(" + std::to_string(more_) + " more problems not shown)");
}

std::string Problems::listed(std::string message) const {
    std::vector<std::string> all;
    append_to(all);
    for (const auto& l : all) message += "\n  " + l;
    return message;
}

std::string shown_name(const std::string& name) {
    return name.size() <= name_shown ? name : name.substr(0, name_shown) + "...";
}

// With above_low, {0, 120} reads "a number above 0 and at most 120"; with or_zero, {0.01, 600}
// reads "0 or a number from 0.01 to 600".
std::string range_text(Range r, bool whole) {
    const std::string kind = whole ? "a whole number" : "a number";
    if (r.above_low) return kind + " above " + shown(r.low) + " and at most " + shown(r.high);
    return (r.or_zero ? "0 or " : "") + kind + " from " + shown(r.low) + " to " + shown(r.high);
}

bool in_range(double x, Range r) {
    if (r.or_zero && x == 0) return true;
    return (r.above_low ? x > r.low : x >= r.low) && x <= r.high;
}

void Reader::only(std::initializer_list<const char*> keys) const {
    if (!j_.is_object()) return;
    for (const auto& item : j_.items()) {
        const std::string& k = item.key();
        if (k != "$comment" && std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            problem("unknown key \"" + k + "\"");
    }
}

void Reader::vec(const char* key, Vec3& out, Range range, bool uniform) const {
    if (!has(key)) return;
    const Reader v = child(key);
    if (uniform && j_.at(key).is_number()) {
        float n = 0;
        if (v.as_number(n, range)) out = {n, n, 1};
    } else {
        v.as_vec(out, range);
    }
}

// Starts from the present value, so a missing or bad key writes the same numbers back. A third
// element is checked against the range, then dropped.
void Reader::vec2(const char* key, Vec2& out, Range range) const {
    Vec3 v{out.x, out.y, 0};
    vec(key, v, range);
    out = v.xy();
}

bool Reader::as_vec(Vec3& out, Range range) const {
    if (!j_.is_array() || j_.size() < 2 || j_.size() > 3) {
        problem("must be [x, y] or [x, y, z]");
        return false;
    }
    Vec3 v = out;
    float* axes[] = {&v.x, &v.y, &v.z};
    bool ok = true;
    // The element is read before `&& ok`, so one bad axis does not hide the problems of the next.
    for (std::size_t i = 0; i < j_.size(); ++i) ok = element(i).as_number(*axes[i], range) && ok;
    if (ok) out = v;
    return ok;
}

void Reader::as_color(Color& out) const {
    if (j_.is_string()) {
        const std::string s = j_.get<std::string>();
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) return problem(color_forms);
        auto rgba = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits get an opaque alpha appended: "#ff8000" becomes 0xff8000ff, which gives red
        // 1, green 128/255, blue 0, alpha 1.
        if (s.size() == 7) rgba = (rgba << 8) | 0xffu;
        out = {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
               static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
        return;
    }
    if (!j_.is_array() || j_.size() < 3 || j_.size() > 4) return problem(color_forms);
    Color c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    bool ok = true;
    for (std::size_t i = 0; i < j_.size(); ++i) ok = element(i).as_number(*parts[i], unit) && ok;
    if (ok) out = c;
}

}  // namespace stage::loader
