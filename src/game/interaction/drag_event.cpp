/*
 * Keeps listeners in lists that are replaced whole by an atomic swap, so a raise walks one fixed
 * list while other threads install new ones. add() and remove() hand change() a builder for the
 * next list, and the replaced one goes to retire(). Readers hold a count while they use a list,
 * and reclaim() frees retired lists only when it finds that count at zero.
 */
#include "game/interaction/drag_event.h"

#include <algorithm>
#include <utility>

namespace game {

// Counts a reader in for as long as it may hold a list it loaded.
class DragEvent::Reading {
public:
    explicit Reading(const DragEvent& e) : e_(e) { e_.readers_.fetch_add(1); }
    ~Reading() { e_.readers_.fetch_sub(1); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    const DragEvent& e_;
};

DragEvent::Listener DragEvent::listener(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

DragEvent::DragEvent() : current_(new List) {}

DragEvent::~DragEvent() {
    delete current_.load();
    // exchange moves l on before the old list is deleted, so no freed link is read.
    for (List* l = retired_.load(); l;) delete std::exchange(l, l->next_retired);
}

template <class NextOf>
void DragEvent::change(NextOf next_of) {
    List* seen = nullptr;
    {
        const Reading reading(*this);
        seen = current_.load();
        std::unique_ptr<List> next;
        do {
            // A failed swap puts the newest list into seen, so the retry builds from that one.
            next = next_of(seen->listeners);
            if (!next) return;
        } while (!current_.compare_exchange_weak(seen, next.get()));
        next.release();
    }
    // Outside the reading scope, because this call's own count would otherwise keep reclaim() from
    // freeing.
    retire(seen);
}

void DragEvent::add(const Listener& l) {
    if (!l) return;
    change([&](const std::vector<Listener>& now) {
        auto next = std::make_unique<List>();
        next->listeners.reserve(now.size() + 1);
        next->listeners = now;
        next->listeners.push_back(l);
        return next;
    });
}

void DragEvent::remove(const Listener& l) {
    change([&](const std::vector<Listener>& now) -> std::unique_ptr<List> {
        const auto found = std::find(now.rbegin(), now.rend(), l);
        if (found == now.rend()) return nullptr;
        auto next = std::make_unique<List>();
        next->listeners = now;
        // Turns the reverse position into an index: in [a, b, a] the last a is 3 steps from rend,
        // so index 2 goes.
        next->listeners.erase(next->listeners.begin() + (std::distance(found, now.rend()) - 1));
        return next;
    });
}

std::size_t DragEvent::size() const {
    const Reading reading(*this);
    return current_.load()->listeners.size();
}

void DragEvent::raise() const {
    // The count keeps this list alive even when a listener adds or removes during the raise; such
    // a change shows from the next raise on.
    const Reading reading(*this);
    const List& now = *current_.load();
    for (const Listener& l : now.listeners) (*l)();
}

void DragEvent::push_retired(List* list) {
    list->next_retired = retired_.load();
    while (!retired_.compare_exchange_weak(list->next_retired, list)) {
    }
}

void DragEvent::retire(List* old) {
    push_retired(old);
    reclaim();
}

// Whoever held a retired list counted itself in before that list was replaced, so seeing no
// reader after taking the retired lists means none of them is held any more.
void DragEvent::reclaim() {
    if (readers_.load() != 0) return;
    List* batch = retired_.exchange(nullptr);
    // A reader may have entered since the first check, so the batch is freed only if the count is
    // zero again and is put back otherwise.
    if (readers_.load() == 0) {
        while (batch) delete std::exchange(batch, batch->next_retired);
        return;
    }
    while (batch) push_retired(std::exchange(batch, batch->next_retired));
}

}  // namespace game
