/*
 * Runs whole host frames and checks which touches each one reports. Events fed between frames wait
 * for the next Step. When several of them belong to one finger they may be spread over later
 * frames, so that a press is seen as Began before it moves or ends. An ended touch is listed for
 * one frame and is then gone. The mouse goes the same way as finger 0 and also keeps its button
 * state.
 */
#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
struct Seen {
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};
Seen Frame(TestHost& host) {
    host.Step();
    if (Input::touchCount() == 0) return {0, TouchPhase::Canceled, {}, {}};
    Touch t = Input::GetTouch(0);
    return {Input::touchCount(), t.phase, t.position, t.deltaPosition};
}
}  // namespace

TEST(Input, TouchPhasesOverFrames) {
    TestHost host;
    Input::FeedTouchDown(0, {10, 10});
    Seen f = Frame(host);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(f.phase, TouchPhase::Began);

    f = Frame(host);
    EXPECT_EQ(f.phase, TouchPhase::Stationary);

    // Two moves in one frame become a single Moved. Its delta runs from the last frame's position,
    // (10, 10), to the final one, (20, 30).
    Input::FeedTouchMove(0, {15, 10});
    Input::FeedTouchMove(0, {20, 30});
    f = Frame(host);
    EXPECT_EQ(f.phase, TouchPhase::Moved);
    EXPECT_EQ(f.position, (Vector2{20, 30}));
    EXPECT_EQ(f.delta, (Vector2{10, 20}));  // both moves of the frame

    Input::FeedTouchUp(0, {20, 30});
    f = Frame(host);
    EXPECT_EQ(f.phase, TouchPhase::Ended);
    EXPECT_EQ(Frame(host).count, 0);
}

TEST(Input, APressAndAMoveInOneFrameKeepThePressPointThenMove) {
    TestHost host;
    Input::FeedTouchDown(0, {10, 10});
    Input::FeedTouchMove(0, {40, 10});
    Input::FeedTouchMove(0, {90, 20});
    Seen f = Frame(host);
    EXPECT_EQ(f.phase, TouchPhase::Began);
    EXPECT_EQ(f.position, (Vector2{10, 10}));
    f = Frame(host);
    EXPECT_EQ(f.phase, TouchPhase::Moved);
    EXPECT_EQ(f.position, (Vector2{90, 20}));
    // The delta is measured from the press point the last frame showed: 90 - 10 = 80 and 20 - 10 =
    // 10. The stop at (40, 10) is never reported.
    EXPECT_EQ(f.delta, (Vector2{80, 10}));
    EXPECT_EQ(Frame(host).phase, TouchPhase::Stationary);
}

TEST(Input, AQuickTapBetweenFramesIsStillSeenAsBeganThenEnded) {
    TestHost host;
    Input::FeedTouchDown(3, {5, 5});
    Input::FeedTouchUp(3, {5, 5});
    Input::FeedTouchDown(3, {50, 50});  // and a second tap right after
    Input::FeedTouchUp(3, {50, 50});
    std::vector<TouchPhase> phases;
    // One frame more than the four expected phases, so a touch that lingers or repeats a phase
    // would add an entry and fail the comparison.
    for (int i = 0; i < 5; ++i) {
        host.Step();
        for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                               TouchPhase::Began, TouchPhase::Ended}));
}

TEST(Input, MouseActsAsTouchZeroAndTracksButtons) {
    TestHost host;
    Input::FeedMouseButton(0, true, {100, 200});
    host.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::FeedMouseMove({120, 200});
    host.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The Down query is true just in the frame of the press, while GetMouseButton stays true until
    // the release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::FeedMouseButton(0, false, {120, 200});
    host.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    host.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::FeedMouseMove({1, 1});  // moving without a button is no touch
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, BadIndexAndStrayEventsAreHarmless) {
    TestHost host;
    // Neither finger was ever pressed, so neither event may create a touch.
    Input::FeedTouchMove(7, {1, 1});
    Input::FeedTouchUp(8, {1, 1});
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    Touch t = Input::GetTouch(2);
    // A bad index gives a default touch, whose id 0 is also that of a real first finger. Callers
    // can't tell them apart by id and must check touchCount.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(host.log().Contains(LogLevel::Warning, "GetTouch(2) out of range"));
    // Two fingers at once keep their own phases.
    Input::FeedTouchDown(1, {1, 1});
    host.Step();
    // Finger 1 was reported as Began in the frame before, so its move can show at once; finger 2
    // begins in the same frame without disturbing it.
    Input::FeedTouchDown(2, {2, 2});
    Input::FeedTouchMove(1, {3, 3});
    host.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}
