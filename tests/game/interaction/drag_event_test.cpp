/*
 * Pins down how DragEvent keeps its listeners: in the order added, duplicates allowed, found again
 * by handle and not by what they do. A change made during a raise does not disturb the list that
 * raise is walking, and use_count on the shared handles shows when replaced lists are let go. The
 * last test puts adds, removes and raises on ten threads' worth of contention at once, then counts
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "game/interaction/drag_event.h"

using game::DragEvent;

TEST(DragEvent, RaisesItsListenersInOrderAndNothingWhenEmpty) {
    DragEvent event;
    event.raise();
    std::vector<int> calls;
    const auto first = DragEvent::listener([&] { calls.push_back(1); });
    const auto second = DragEvent::listener([&] { calls.push_back(2); });
    event.add(first);
    event.add(second);
    event.add(first);
    event.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));

    calls.clear();
    // The list is 1, 2, 1 here. Dropping the last copy leaves 1, 2, where dropping the first would
    // leave 2, 1.
    event.remove(first);
    event.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "removing takes away the last copy";

    event.remove(DragEvent::listener([&] { calls.push_back(3); }));
    EXPECT_EQ(event.size(), 2u) << "a listener never added changes nothing, even an identical-looking one";
    event.remove(first);
    event.remove(second);
    EXPECT_TRUE(event.empty());
    EXPECT_EQ(first.use_count(), 1) << "replaced lists are freed once nobody reads them";
    EXPECT_EQ(second.use_count(), 1);
}

TEST(DragEvent, ListenerRemovedWhileARaiseRunsIsStillSafeToCall) {
    DragEvent event;
    int later = 0;
    const auto tail = DragEvent::listener([&] { ++later; });
    // Captures tail by reference, so this listener adds nothing to the use_count checked below.
    event.add(DragEvent::listener([&] { event.remove(tail); }));
    event.add(tail);
    event.raise();
    EXPECT_EQ(later, 1) << "the raise walks the list it read";
    EXPECT_GT(tail.use_count(), 1) << "the list that raise read was kept while it ran";
    // The list is now the remover alone. It asks for tail's removal again, which finds nothing to
    // take out.
    event.raise();
    EXPECT_EQ(later, 1);
    event.add(DragEvent::listener([] {}));
    EXPECT_EQ(tail.use_count(), 1) << "and freed at the next change";
}

// Many threads add and remove at once; every change must land, none may be lost to a race.
TEST(DragEvent, AddAndRemoveFromManyThreadsAtOnceLoseNothing) {
    constexpr int threads = 8;
    // Must stay even: each block then starts at an even index, and exactly half of each block, 150
    // of 300, is odd and removed.
    constexpr int per_thread = 300;
    DragEvent event;
    std::array<std::atomic<int>, threads * per_thread> hits{};
    std::vector<DragEvent::Listener> listeners;
    for (int i = 0; i < threads * per_thread; ++i)
        listeners.push_back(DragEvent::listener([&hits, i] { hits[static_cast<std::size_t>(i)]++; }));

    // A raise may run alongside: it must always see a whole list.
    std::atomic<bool> done{false};
    std::thread raiser([&] {
        while (!done) event.raise();
    });

    // Sized for the workers alone; the raiser does not wait here and may already be running.
    std::barrier start(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            const int first = t * per_thread;
            for (int i = first; i < first + per_thread; ++i) event.add(listeners[static_cast<std::size_t>(i)]);
            // Every odd one goes again, while the other threads are still adding.
            for (int i = first + 1; i < first + per_thread; i += 2) event.remove(listeners[static_cast<std::size_t>(i)]);
        });
    for (auto& w : workers) w.join();
    done = true;
    // The raiser must have ended before the counters are cleared, or a late raise would add to
    // them.
    raiser.join();

    EXPECT_EQ(event.size(), static_cast<std::size_t>(threads * per_thread / 2));
    for (auto& h : hits) h = 0;
    event.raise();
    for (int i = 0; i < threads * per_thread; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(hits[static_cast<std::size_t>(i)].load(), i % 2 == 0 ? 1 : 0);
    }
}
