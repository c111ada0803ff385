/*
 * Judges an address by its text alone, refusing whatever is not expressly allowed: first length
 * and characters, then the scheme, and for https the host and port.
 */
#include "stage/outside_address.h"

#include <algorithm>
#include <cstddef>

namespace stage {
namespace {

constexpr std::size_t max_address_length = 2048;

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_control(char c) {
    // Made unsigned first: where char is signed, bytes from 0x80 up are negative and would pass
    // for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// A host name of letters, digits, dots and hyphens, with an optional port.
bool valid_host(std::string_view host) {
    const auto colon = host.find(':');
    // Without a colon, find gives npos and substr takes the whole host.
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' || name.back() == '.') return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return is_alpha(c) || is_digit(c) || c == '.' || c == '-'; }))
        return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), is_digit);
}

}  // namespace

bool openable_address(std::string_view address) {
    if (address.empty() || address.size() > max_address_length) return false;
    if (std::any_of(address.begin(), address.end(), [](char c) { return is_control(c) || c == ' ' || c == '\\'; }))
        return false;
    constexpr std::string_view https = "https://", market = "market://";
    if (address.starts_with(market)) return address.size() > market.size();
    if (!address.starts_with(https)) return false;
    const std::string_view rest = address.substr(https.size());
    // The host ends at the first /, ? or #, so "a.b:80/x" is checked as "a.b:80". An @ before that
    // stays in the host and is refused.
    return valid_host(rest.substr(0, rest.find_first_of("/?#")));
}

}  // namespace stage
