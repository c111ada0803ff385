#include "fuzz/json_mutator.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace fuzzing {
namespace {

using nlohmann::json;

// A value of the document and where it sits: the container that holds it (none for the top).
struct Place {
    json* value;
    json* parent;
    std::string key;        // in an object parent
    std::size_t index = 0;  // in an array parent
};

void collect(json& value, json* parent, const std::string& key, std::size_t index, std::vector<Place>& out) {
    out.push_back({&value, parent, key, index});
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it) collect(*it, &value, it.key(), 0, out);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) collect(value[i], &value, {}, i, out);
}

// Numbers where the game's conversions and range checks have their edges.
const double edge_numbers[] = {0,      -0.0,        1,           -1,          0.5,         1e-45,      1e-300,
                               255,    256,         65535,       10000,       10001,       36000,      1e6,
                               3.4e38, 3.5e38,      1e39,        -1e39,       2147483647,  2147483648, -2147483649.0,
                               4294967296.0, 9.3e18, 1.8446744073709552e19, 1e308, -1e308};

std::string odd_text(std::mt19937& rng) {
    switch (rng() % 5) {
        case 0: return "";
        case 1: return std::string(300 + rng() % 5000, 'a');
        case 2: return std::string("\x01\x7f\n\t", 4);
        case 3: return "\xc3\xa9\xe2\x98\x83";  // two characters outside ASCII
        default: return "../../" + std::to_string(rng() % 100);
    }
}

json any_value(std::mt19937& rng, const std::vector<Place>& places) {
    switch (rng() % 7) {
        case 0: return nullptr;
        case 1: return rng() % 2 == 0;
        case 2: return edge_numbers[rng() % std::size(edge_numbers)];
        case 3: return static_cast<std::int64_t>(rng() % 200) - 100;
        case 4: return odd_text(rng);
        case 5: return json::array();
        default: return *places[rng() % places.size()].value;  // a copy of another part
    }
}

}  // namespace

std::size_t mutate_json(std::uint8_t* data, std::size_t size, std::size_t max_size, unsigned seed) {
    std::mt19937 rng(seed);
    json doc = json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || rng() % 8 == 0) return LLVMFuzzerMutate(data, size, max_size);

    std::vector<Place> places;
    collect(doc, nullptr, {}, 0, places);
    std::vector<const std::string*> texts;
    for (const Place& p : places)
        if (p.value->is_string()) texts.push_back(&p.value->get_ref<const std::string&>());
    const Place& at = places[rng() % places.size()];
    json& v = *at.value;
    switch (rng() % 6) {
        case 0:  // a number at an edge, or this one grown or turned
            if (v.is_number() && rng() % 2 == 0)
                v = v.get<double>() * (rng() % 2 ? -1.0 : 1000.0);
            else
                v = edge_numbers[rng() % std::size(edge_numbers)];
            break;
        case 1:  // another text of the document, or an odd one
            v = !texts.empty() && rng() % 3 != 0 ? json(*texts[rng() % texts.size()]) : json(odd_text(rng));
            break;
        case 2:
            v = any_value(rng, places);
            break;
        case 3:  // gone
            if (!at.parent) return LLVMFuzzerMutate(data, size, max_size);
            if (at.parent->is_object())
                at.parent->erase(at.key);
            else
                at.parent->erase(at.index);
            break;
        case 4:  // one more of the same, beside it
            if (at.parent && at.parent->is_array()) {
                const json copy = v;
                at.parent->insert(at.parent->begin() + static_cast<std::ptrdiff_t>(at.index), copy);
            } else if (v.is_object()) {
                v[texts.empty() ? std::string("x") : *texts[rng() % texts.size()]] = any_value(rng, places);
            } else {
                v = json::array({v, v});
            }
            break;
        default:  // a part of the document grafted somewhere else
            v = *places[rng() % places.size()].value;
            break;
    }
    const std::string out = doc.dump(rng() % 4 == 0 ? 2 : -1, ' ', false, json::error_handler_t::replace);
    if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

}  // namespace fuzzing
