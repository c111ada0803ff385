#pragma once

#include <exception>
#include <utility>

#include "stage/std_compat.h"

namespace stage {

// A scene script that runs in steps separated by waits: `co_await wait(0.5f);`. The first step
// runs at once when the routine is started; each later step runs on the first frame whose time
// is at or past its wake time. A routine belongs to the object that runs it and ends with it.
class [[nodiscard]] TimedRoutine {
public:
    struct promise_type {
        double wake_at = 0;
        std::exception_ptr error;

        TimedRoutine get_return_object() {
            return TimedRoutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    double wake_at() const { return handle_ ? handle_.promise().wake_at : 0; }

    // Runs the next step. Returns the error that ended the routine, if one did.
    std::exception_ptr resume() {
        if (!done()) handle_.resume();
        return take_error();
    }
    std::exception_ptr take_error() {
        if (!handle_) return nullptr;
        return std::exchange(handle_.promise().error, nullptr);
    }

private:
    explicit TimedRoutine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What `co_await wait(seconds)` suspends on: resume at or after the given stage time, never in
// the frame that suspended.
struct WaitUntil {
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept { h.promise().wake_at = until; }
    void await_resume() const noexcept {}
};

}  // namespace stage
