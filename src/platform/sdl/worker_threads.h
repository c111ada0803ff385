#pragma once

#include <future>

namespace platform::sdl {

// Whether work can go to threads of its own. The browser build runs on the page's one thread:
// there such work is done on it, when its result is first asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool has_worker_threads = false;
inline constexpr std::launch worker_launch = std::launch::deferred;
#else
inline constexpr bool has_worker_threads = true;
inline constexpr std::launch worker_launch = std::launch::async;
#endif

}  // namespace platform::sdl
