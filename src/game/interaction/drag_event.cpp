#include "game/interaction/drag_event.h"

#include <algorithm>

namespace game {

DragEvent::Listener DragEvent::listener(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

DragEvent::DragEvent() : list_(std::make_shared<const List>()) {}

void DragEvent::add(const Listener& l) {
    if (!l) return;
    std::shared_ptr<const List> seen = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto grown = std::make_shared<List>(*seen);
        grown->push_back(l);
        next = std::move(grown);
    } while (!list_.compare_exchange_weak(seen, next));
}

void DragEvent::remove(const Listener& l) {
    std::shared_ptr<const List> seen = list_.load();
    std::shared_ptr<const List> next;
    do {
        const auto found = std::find(seen->rbegin(), seen->rend(), l);
        if (found == seen->rend()) return;
        auto shrunk = std::make_shared<List>(*seen);
        shrunk->erase(shrunk->begin() + (std::distance(found, seen->rend()) - 1));
        next = std::move(shrunk);
    } while (!list_.compare_exchange_weak(seen, next));
}

std::size_t DragEvent::size() const { return list_.load()->size(); }

void DragEvent::raise() const {
    const std::shared_ptr<const List> now = list_.load();
    if (now->empty()) return;
    for (const Listener& l : *now) (*l)();
}

}  // namespace game
