/*
 * Exercises an event's handler list, above all while a round of calls is under way: handlers
 * disconnect, connect, invoke again, clear the event or destroy it. The handlers write to local
 * variables, and the expected sequences fix who is called and in what order. Other tests tie a
 * connection's life to a scope, to the event or to an owner object.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

using engine::Event;

TEST(Event, HandlersRunInOrderAndDisconnect) {
    Event<int, int> e;
    std::vector<int> seen;
    auto a = e.Connect([&](int o, int n) { seen.push_back(o * 10 + n); });
    // The first Invoke gives 1 * 10 + 2 = 12 and then 2; the second, with the first handler gone,
    // gives just 4.
    engine::ScopedConnection c18 = (e += [&](int, int n) { seen.push_back(n); });
    e.Invoke(1, 2);
    a.Disconnect();
    e.Invoke(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{12, 2, 4}));
}

TEST(Event, RemovalDuringInvokeIsHonoured) {
    Event<> e;
    engine::Connection second;
    int calls = 0;
    // Captures second by reference, since it is filled in on the next line. This handler runs
    // first and so removes the other before its turn.
    engine::ScopedConnection c29 = e.Connect([&] { second.Disconnect(); });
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
    // Declared outside the block so that it outlives the event.
    engine::Connection c;
    {
        Event<> e;
        c = e.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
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
        // Kept until the event ends, like the others.
        static_cast<void>(e.Connect([&] { seen.push_back("added"); }));
    });
    bool nested = false;
    later = e.Connect([&] {
        seen.push_back("later");
        // The flag is set before the nested Invoke, so the nested call of this handler does not
        // recurse again.
        if (!std::exchange(nested, true)) e.Invoke();  // "self" is gone, "added" joins in
    });
    e.Invoke();
    // The outer round calls self and later; the nested round inside it calls later and added. The
    // outer round does not reach added, which was connected after it began.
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
    engine::ScopedConnection c85 = cleared.Connect([&] { cleared.Clear(); });
    engine::ScopedConnection c86 = cleared.Connect([&] { ++calls; });
    cleared.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cleared.Empty());

    auto owned = std::make_unique<Event<>>();
    // Destroys the event while its own Invoke is still on the stack, so Invoke may not touch its
    // members once this handler returns.
    engine::ScopedConnection c92 = owned->Connect([&] { owned.reset(); });
    engine::ScopedConnection c93 = owned->Connect([&] { ++calls; });
    owned->Invoke();  // the second handler is gone with the event; nothing is touched after
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(Event, AHandlerBoundToItsOwnerEndsWithIt) {
    Event<int> e;
    std::vector<int> seen;
    auto owner = std::make_unique<engine::Object>();
    // No connection is kept here, because the handler's life follows the owner passed in.
    e.Connect(*owner, [&](int v) { seen.push_back(v); });
    engine::ScopedConnection plain = e.Connect([&](int v) { seen.push_back(-v); });
    e.Invoke(1);
    owner.reset();
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, -2}));
    // The dead owner's handler is dropped, not kept as a silent entry.
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, AnOwnerDestroyedEarlierInTheRoundIsNotCalled) {
    Event<> e;
    auto owner = std::make_unique<engine::Object>();
    int calls = 0;
    // Connected first, so the owner is already gone when the round reaches the bound handler. The
    // one entry left at the end is this one.
    engine::ScopedConnection killer = e.Connect([&] { owner.reset(); });
    e.Connect(*owner, [&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.Count(), 1u);
}
