#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// A list of callbacks without arguments that a drag component raises at the end of a press, of
// every drag step and of a release. Listeners may be added and removed from any thread without a
// lock: each change builds a new list and installs it with a compare-and-swap against the list
// it was built from, starting over from the fresh list when another thread got in first.
//
// A list that has been replaced may still be read by a raise or a change that loaded it just
// before; it is freed only once no reader is inside the event (every reader counts itself in
// before it loads the list), so nobody ever reads a freed list and no compare-and-swap can
// mistake a new list for an old one at the same address.
class DragEvent {
public:
    // A listener is known by its identity: removing takes away the one that was added.
    using Listener = std::shared_ptr<const std::function<void()>>;
    static Listener listener(std::function<void()> fn);

    DragEvent();
    ~DragEvent();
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
    struct List {
        std::vector<Listener> listeners;  // never changed once the list is installed
        List* next_retired = nullptr;
    };
    class Reading;

    // Installs the list that next_of builds from the current one; next_of returns nothing to
    // leave the event as it is.
    template <class NextOf>
    void change(NextOf next_of);
    void retire(List* old);
    void push_retired(List* list);
    void reclaim();

    std::atomic<List*> current_;
    mutable std::atomic<int> readers_{0};
    std::atomic<List*> retired_{nullptr};  // replaced lists waiting for a moment without readers
};

}  // namespace game
