#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// A list of callbacks without arguments that a drag component raises at the end of a press, of
// every drag step and of a release. Listeners may be added and removed from any thread: each
// change builds a new list and installs it with a compare-and-swap against the list it was
// built from, starting over when another thread got in first. The lists are immutable and
// shared, so a raise that is walking an old list keeps it alive until it is done.
class DragEvent {
public:
    // A listener is known by its identity: removing takes away the one that was added.
    using Listener = std::shared_ptr<const std::function<void()>>;
    static Listener listener(std::function<void()> fn);

    DragEvent();
    DragEvent(const DragEvent&) = delete;
    DragEvent& operator=(const DragEvent&) = delete;

    void add(const Listener& l);
    // Removes the last added copy of l; a listener that is not in the list changes nothing.
    void remove(const Listener& l);

    bool empty() const { return size() == 0; }
    std::size_t size() const;

    // Reads the list once and calls it in order; nothing when the list is empty.
    void raise() const;

private:
    using List = std::vector<Listener>;
    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace game
