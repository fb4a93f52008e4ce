/*
 * Checks the contract of engine::Event by connecting lambdas that write to local variables and
 * then raising it: call order, removal in mid-raise, connections bound to a scope, and handles
 * that outlast the event.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

using engine::Event;

TEST(Event, HandlersRunInOrderAndDisconnect) {
    Event<int, int> e;
    std::vector<int> seen;
    auto a = e.Connect([&](int o, int n) { seen.push_back(o * 10 + n); });
    e += [&](int, int n) { seen.push_back(n); };
    e.Invoke(1, 2);
    a.Disconnect();
    e.Invoke(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{12, 2, 4}));
}

TEST(Event, RemovalDuringInvokeIsHonoured) {
    Event<> e;
    engine::Connection second;
    int calls = 0;
    // Removes a handler whose turn in the same Invoke is still to come; calling from a snapshot
    // taken at the start would give calls == 1.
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
    c.Disconnect();
}
