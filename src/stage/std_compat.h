#pragma once

// What the game takes from the C++20 library but an older standard library lacks or spells
// otherwise. The browser build's libc++ (the one Debian's emscripten ships) keeps coroutines
// under std::experimental, has no std::bit_cast and reads no floating-point numbers with
// std::from_chars; these are brought in here, so the rest of the code reads as plain C++20 on
// every build.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace stage::compat {

// std::from_chars for a double in its general format, built on strtod (the browser build runs in
// the "C" locale): no leading blanks or '+', no hexadecimal, the value left alone on an error.
inline std::from_chars_result floating_from_chars(const char* first, const char* last, double& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' || *digits == 'i' ||
                            *digits == 'I' || *digits == 'n' || *digits == 'N'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; the general format stops after the 0.
    if (const auto x = static_cast<std::size_t>(digits - first); text.size() > x + 1 && text[x] == '0' &&
                                                                   (text[x + 1] == 'x' || text[x + 1] == 'X'))
        text.resize(x + 1);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace stage::compat

#if !defined(__cpp_lib_to_chars)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return stage::compat::floating_from_chars(first, last, value);
}
}  // namespace std
#endif
