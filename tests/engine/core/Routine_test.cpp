/*
 * Checks when coroutines run, wait and end, counted in exact frames. StartCoroutine runs a routine
 * up to its first wait, and each host.Step() then plays one frame that may resume it. Most
 * routines write the frame number or a counter into a variable of the test, which must outlive
 * them. The later tests cover the ways a routine ends early: its owner goes away, it is stopped,
 * it throws, or the process exits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"

using namespace engine;

namespace {

// An empty component: routines belong to a component, and this one adds no behaviour of its own.
struct Owner : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Owner* MakeOwner(const char* name = "owner") {
        return GameObject::Create(name)->AddComponent<Owner>();
    }
    TestHost host;
    std::vector<int64_t> frames;
};

// out is kept as a reference across the wait, so the vector must live until the routine has ended
// or been stopped.
Routine RecordAfterSeconds(double s, std::vector<int64_t>& out) {
    co_await WaitForSeconds(s);
    out.push_back(Time::frameCount());
}

Routine RecordAfterRealSeconds(double s, std::vector<int64_t>& out) {
    co_await WaitForSecondsRealtime(s);
    out.push_back(Time::frameCount());
}

}  // namespace

// At 60 frames per second, a wait of k/60 s started in frame F ends in frame F + k.
TEST_F(RoutineTest, WaitsLandOnTheExactFrame) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    // For example, 1.35 s is 81 frames, so the routine started in frame 1 must still wait after 80
    // more steps and end in frame 82. Most of these values have no exact binary form, so a
    // rounding slip would show as one frame too early or too late.
    for (Case c :
         {Case{1.0 / 60, 1}, Case{0.5, 30}, Case{1.0, 60}, Case{1.35, 81}, Case{0.35, 21}}) {
        // A new host for each case starts the frame count over, which the expected value 1 +
        // c.frames relies on.
        TestHost local;
        std::vector<int64_t> out;
        auto* owner = GameObject::Create("o")->AddComponent<Owner>();
        local.Step();  // frame 1
        owner->StartCoroutine(RecordAfterSeconds(c.seconds, out));
        local.StepFrames(static_cast<int>(c.frames) - 1);
        EXPECT_TRUE(out.empty()) << c.seconds;
        local.Step();
        ASSERT_EQ(out.size(), 1u) << c.seconds;
        EXPECT_EQ(out[0], 1 + c.frames) << c.seconds;
    }
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsButNotRealtimeWaits) {
    auto* owner = MakeOwner();
    std::vector<int64_t> real;
    // At half speed each frame adds 1/120 s of game time, so a game wait of 0.5 s takes 60 frames,
    // while the realtime wait still takes 30.
    Time::SetTimeScale(0.5f);
    owner->StartCoroutine(RecordAfterSeconds(0.5, frames));
    owner->StartCoroutine(RecordAfterRealSeconds(0.5, real));
    host.StepFrames(30);
    EXPECT_EQ(real, (std::vector<int64_t>{30}));
    EXPECT_TRUE(frames.empty());
    host.StepFrames(30);
    EXPECT_EQ(frames, (std::vector<int64_t>{60}));

    Time::SetTimeScale(0);
    owner->StartCoroutine(RecordAfterSeconds(0.1, frames));
    host.StepFrames(100);
    // The one entry is from the first wait; the second routine has not added its own.
    EXPECT_EQ(frames.size(), 1u);  // game time stands still
}

TEST_F(RoutineTest, RoutineRunsAtOnceUntilItsFirstWait) {
    auto* owner = MakeOwner();
    int steps = 0;
    // The counter is passed as a parameter rather than captured. Parameters are kept in the
    // coroutine's own frame, while captures belong to the lambda object and are lost if that goes
    // first.
    auto body = [](int& n) -> Routine {
        ++n;
        co_await NextFrame{};
        ++n;
        co_await NextFrame{};
        ++n;
    };
    owner->StartCoroutine(body(steps));
    EXPECT_EQ(steps, 1);
    host.Step();
    EXPECT_EQ(steps, 2);
    host.Step();
    EXPECT_EQ(steps, 3);
    // The routine ended in the step that ran its last line and was taken off the list in that same
    // frame.
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheParentWhenTheChildEnds) {
    auto* owner = MakeOwner();
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child-start");
        co_await WaitForSeconds(0.5);
        t.push_back("child-end");
    };
    auto instant = [](std::vector<std::string>& t) -> Routine {
        t.push_back("instant");
        co_return;
    };
    // This one does capture, to reach instant and child, so the lambda must stay alive while the
    // routine runs; as a local of the test it does.
    auto parent = [&](std::vector<std::string>& t) -> Routine {
        co_await instant(t);
        t.push_back("after-instant");
        co_await child(t);
        t.push_back("parent-end@" + std::to_string(Time::frameCount()));
    };
    owner->StartCoroutine(parent(trace));
    // No frame has run yet: a child that ends without waiting hands back to the parent at once and
    // costs no frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"instant", "after-instant", "child-start"}));
    host.StepFrames(30);
    // The child's wait of 0.5 s ends in frame 30, and the parent goes on in that same frame, not
    // in the next one.
    EXPECT_EQ(trace.back(), "parent-end@30");
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    auto* owner = MakeOwner();
    bool flag = false;
    int64_t resumed = -1;
    auto body = [](bool& f, int64_t& r) -> Routine {
        co_await WaitUntil([&f] { return f; });
        r = Time::frameCount();
    };
    owner->StartCoroutine(body(flag, resumed));
    host.StepFrames(5);
    EXPECT_EQ(resumed, -1);
    flag = true;
    host.Step();
    // The condition was false in frames 1 to 5 and is first seen true in frame 6.
    EXPECT_EQ(resumed, 6);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    auto* destroyed = MakeOwner("destroyed");
    auto* deactivated = MakeOwner("deactivated");
    auto* stopped = MakeOwner("stopped");
    destroyed->StartCoroutine(RecordAfterSeconds(0.1, frames));
    deactivated->StartCoroutine(RecordAfterSeconds(0.1, frames));
    RoutineId id = stopped->StartCoroutine(RecordAfterSeconds(0.1, frames));
    EXPECT_TRUE(RoutineRunner::IsRunning(id));
    Destroy(&destroyed->gameObject());
    deactivated->gameObject().SetActive(false);
    stopped->StopCoroutine(id);
    host.Advance(1);
    // Had any of the three routines lived through its wait, it would have written to the shared
    // frames vector.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(RoutineRunner::Count(), 0u);

    // An inactive object cannot start one.
    EXPECT_EQ(deactivated->StartCoroutine(RecordAfterSeconds(0.1, frames)), 0u);
    EXPECT_TRUE(host.log().Contains(LogLevel::Warning, "inactive object deactivated"));
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    auto* owner = MakeOwner();
    int after = 0;
    auto body = [](Owner* o, int& n) -> Routine {
        // This runs inside StartCoroutine, during the first step of the routine being stopped, so
        // the routine cannot be torn down on the spot.
        o->StopAllCoroutines();
        ++n;  // the current step still finishes
        co_await NextFrame{};
        ++n;
    };
    owner->StartCoroutine(body(owner, after));
    host.StepFrames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ExceptionInsideARoutineIsLogged) {
    auto* owner = MakeOwner();
    auto child = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad wait");
    };
    // The exception is thrown in the child while the parent waits for it. Both must be gone
    // afterwards, and Step must return normally.
    auto parent = [&]() -> Routine { co_await child(); };
    owner->StartCoroutine(parent());
    host.Step();
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "bad wait"));
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

// A lost display makes Xlib end the process with exit() while scenes still hold components with
// running routines; the exit must not run their destructors against routine state already gone.
TEST(RoutineExitTest, ExitWithTheTreeStandingIsClean) {
    // The block runs in a child process. std::exit destroys static objects but not the locals of
    // the block, so the host and its tree are still standing while static state goes. never is
    // static because the waiting routine keeps a reference to it. Exit code 3 tells the planned
    // exit from a crash.
    EXPECT_EXIT(
        {
            static std::vector<int64_t> never;
            TestHost host;
            auto* owner = GameObject::Create("o")->AddComponent<Owner>();
            owner->StartCoroutine(RecordAfterSeconds(60, never));
            host.Step();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
