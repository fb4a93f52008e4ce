/*
 * Covers how an Event calls its handlers and what happens when the list changes, or the event
 * itself dies, in the middle of a round. Handlers run in the order they were connected.
 * Connections returned by Connect can be ended by hand, by scope or by the event's end, and must
 * stay usable after the event is gone.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::Event;

TEST(Event, HandlersRunInOrderAndDisconnect) {
    Event<int, int> e;
    std::vector<int> seen;
    auto a = e.Connect([&](int o, int n) { seen.push_back(o * 10 + n); });
    e += [&](int, int n) { seen.push_back(n); };
    e.Invoke(1, 2);
    a.Disconnect();
    e.Invoke(3, 4);
    // The first round gives 1 * 10 + 2 = 12 and then 2. With a disconnected, the second round
    // gives just 4.
    EXPECT_EQ(seen, (std::vector<int>{12, 2, 4}));
}

TEST(Event, RemovalDuringInvokeIsHonoured) {
    Event<> e;
    engine::Connection second;
    int calls = 0;
    // second is still empty here. The lambda holds it by reference, so it sees the connection
    // assigned on the next line.
    e.Connect([&] { second.Disconnect(); });
    second = e.Connect([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Event, ScopedConnectionEndsWithItsOwner) {
    Event<> e;
    int calls = 0;
    {
        engine::ScopedConnection c = e.Connect([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, ConnectionOutlivingEventIsHarmless) {
    engine::Connection c;
    {
        Event<> e;
        c = e.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    // Disconnecting after the event's end must do nothing rather than reach into the dead event.
    c.Disconnect();
}

TEST(Event, EditsDuringARoundTakeEffectInOrder) {
    Event<> e;
    std::vector<std::string> seen;
    engine::Connection self;
    engine::Connection later;
    self = e.Connect([&] {
        seen.push_back("self");
        self.Disconnect();  // its own handler keeps running to the end
        e.Connect([&] { seen.push_back("added"); });
    });
    bool nested = false;
    later = e.Connect([&] {
        seen.push_back("later");
        if (!std::exchange(nested, true)) e.Invoke();  // "self" is gone, "added" joins in
    });
    e.Invoke();
    // The outer round calls "self" and "later". The nested round inside "later" calls "later"
    // again and then "added". The outer round then ends without "added", which was connected after
    // that round began.
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "later", "later", "added"}));
    EXPECT_EQ(e.Count(), 2u);
    seen.clear();
    later.Disconnect();
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"added"}));
}

TEST(Event, HandlerMayClearOrDestroyTheEvent) {
    int calls = 0;
    Event<> cleared;
    cleared.Connect([&] { cleared.Clear(); });
    cleared.Connect([&] { ++calls; });
    cleared.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cleared.Empty());

    auto owned = std::make_unique<Event<>>();
    // The handler destroys the event that is calling it, so Invoke must not rely on the event's
    // own members once the handler returns.
    owned->Connect([&] { owned.reset(); });
    owned->Connect([&] { ++calls; });
    owned->Invoke();  // the second handler is gone with the event; nothing is touched after
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 0);
}
