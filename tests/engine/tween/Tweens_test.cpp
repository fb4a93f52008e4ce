/*
 * Checks tweens from creation to their end by stepping a test host frame by frame and comparing
 * values, callback counts and the number of active tweens. A Tweens call returns a handle that
 * takes settings such as ease, delay and loops; the value then moves as the host steps, or when
 * TweenManager is stepped directly. At 60 frames per second, half a second is 30 frames, and most
 * expected numbers follow from that. Tests that loop over cases build a host for each case, so no
 * tween leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::Swatch;
using tween_test::TweenTest;

namespace {

// At 60 frames per second a one-second tween is at t = frames / 60.
TEST_F(TweenTest, ValuesAtChosenFramesFollowTheCurve) {
    struct Case {
        Ease ease;
        int frames;
        float expectedX;
    };
    // The target is 100, so an expected value is the eased fraction times 100. OutQuad after 15
    // frames is 1 - 0.75 * 0.75 = 0.4375, giving 43.75; OutBack passes its end on the way, hence a
    // value above 100.
    const Case cases[] = {
        {Ease::Linear, 15, 25.0f},     {Ease::Linear, 45, 75.0f},
        {Ease::OutQuad, 15, 43.75f},   {Ease::OutQuad, 30, 75.0f},
        {Ease::InCubic, 45, 42.1875f}, {Ease::OutBack, 30, 108.76975f},
        {Ease::InOutSine, 30, 50.0f},  {Ease::OutBounce, 30, 76.5625f},
    };
    for (const Case& c : cases) {
        TestHost local;
        auto& tr = GameObject::Create("mover")->transform();
        tr.SetAnchoredPosition({0, 7});
        Tweens::DOAnchorPos(tr, {100, 7}, 1.0f).SetEase(c.ease);
        local.StepFrames(c.frames);
        EXPECT_NEAR(tr.anchoredPosition().x, c.expectedX, 1e-3f)
            << EaseName(c.ease) << " after " << c.frames << " frames";
        EXPECT_FLOAT_EQ(tr.anchoredPosition().y, 7.0f);
    }
}

TEST_F(TweenTest, EveryTransformPropertyReachesItsEnd) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    box->SetParent(parent, false);
    // This end is a world position although the parent is scaled by 2, so the local position has
    // to end at a different value from the one given here. The local move below takes its end as
    // it stands.
    Tweens::DOMove(t, {30, -10, 0}, 0.5f);
    auto* other = GameObject::Create("other", parent);
    auto& o = other->transform();
    Tweens::DOLocalMove(o, {5, 6, 0}, 0.5f);
    Tweens::DOScale(o, 3.0f, 0.5f);
    Tweens::DOLocalRotate(o, 720.0f, 0.5f);
    Tweens::DOSizeDelta(o, {40, 50}, 0.5f);
    auto* third = GameObject::Create("third");
    // Two tweens share one anchored position here. Each has to leave the other's axis alone, or
    // the final (12, -8) would lose one of its halves.
    Tweens::DOAnchorPosX(third->transform(), 12.0f, 0.5f);
    Tweens::DOAnchorPosY(third->transform(), -8.0f, 0.5f);
    host.StepFrames(30);
    EXPECT_NEAR(t.position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, -10.0f, 1e-4f);
    EXPECT_EQ(o.localPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(o.localScale(), Vector3(3, 3, 3));
    // The angle is kept as 720 and not wrapped to 0, which is what lets a tween make two full
    // turns.
    EXPECT_FLOAT_EQ(o.localRotation(), 720.0f);
    EXPECT_EQ(o.sizeDelta(), Vector2(40, 50));
    EXPECT_EQ(third->transform().anchoredPosition(), Vector2(12, -8));
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, ColourAlphaAndFillTweens) {
    auto* s = box->AddComponent<Swatch>();
    s->tint = {1, 0, 0, 1};
    s->fill = 0;
    Tweens::DOColor(s, {0, 0, 1, 1}, 1.0f).SetEase(Ease::Linear);
    Tweens::DOFillAmount(s, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Both tweens last one second, so 30 frames is half way: red has dropped from 1 to 0.5 while
    // blue has risen from 0 to 0.5.
    host.StepFrames(30);
    EXPECT_NEAR(s->tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(s->tint.b, 0.5f, 1e-4f);
    EXPECT_NEAR(s->fill, 0.5f, 1e-4f);
    host.StepFrames(30);
    EXPECT_EQ(s->tint, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(s->fill, 1.0f);

    // A fade changes the alpha only.
    Tweens::DOFade(s, 0.0f, 0.5f).SetEase(Ease::Linear);
    host.StepFrames(15);
    EXPECT_EQ(s->tint.b, 1.0f);
    EXPECT_NEAR(s->tint.a, 0.5f, 1e-4f);
}

// A colour target that is not a component, so it has no owning object whose destruction could end
// a tween on it. Swatch, in contrast, is both.
struct Loose : IColorTarget {
    Color c;
    Color color() const override { return c; }
    void SetColor(Color v) override { c = v; }
};

TEST_F(TweenTest, TargetThatCannotBeWatchedIsRefused) {
    Loose loose;
    // The refused call still returns a handle, an inactive one, so chaining SetEase on it does no
    // harm. The colour must stay as it was even after the full half second.
    Tween tw = Tweens::DOColor(&loose, Color::black(), 0.5f).SetEase(Ease::Linear);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "[Tween]"));
    host.StepFrames(30);
    EXPECT_EQ(loose.c, Color::white());
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
    int starts = 0;
    Tweens::DOScale(t, 3.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    host.StepFrames(20);
    t.SetLocalScale({2, 2, 2});  // changed while the tween waits
    // Completes the 30 frames of delay. OnStart has run by now, but the scale is still the 2 set
    // during the wait.
    host.StepFrames(10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    host.StepFrames(15);
    // Half way from 2 to 3. Had the start been read at creation, when the scale was 1, this would
    // be 2.
    EXPECT_NEAR(t.localScale().x, 2.5f, 1e-4f);
    host.StepFrames(15);
    EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, CompletionFiresOnceOnTheFrameItEnds) {
    std::vector<int64_t> frames;
    // The callback checks the position itself, so the end value has to be written before the
    // completion is announced.
    Tween tw = Tweens::DOAnchorPos(t, {10, 0}, 0.5f).OnComplete([&] {
        frames.push_back(Time::frameCount());
        EXPECT_EQ(t.anchoredPosition(), Vector2(10, 0));
    });
    host.StepFrames(29);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(tw.IsActive());
    host.StepFrames(31);
    // The half second ends in frame 30. Comparing the whole vector also catches a second call
    // during the frames that follow.
    ASSERT_EQ(frames, std::vector<int64_t>{30});
    EXPECT_FALSE(tw.IsActive());
}

// Starts a routine and a tween of equal length in the same Start call, each noting the frame it
// ends in. The two pointers must be set before Start runs, since neither is checked for null.
struct Starter : Component {
    std::vector<int64_t>* routineFrames = nullptr;
    std::vector<int64_t>* tweenFrames = nullptr;
    Routine Wait() {
        co_await WaitForSeconds(0.5);
        routineFrames->push_back(Time::frameCount());
    }
    void Start() override {
        StartCoroutine(Wait());
        Tweens::DOScale(transform(), 2.0f, 0.5f).OnComplete([this] {
            tweenFrames->push_back(Time::frameCount());
        });
    }
};

// A tween started inside a frame first moves in the next one, exactly like a routine's wait.
TEST_F(TweenTest, TweenStartedInAFrameEndsWithARoutineOfTheSameLength) {
    std::vector<int64_t> routineFrames, tweenFrames;
    host.StepFrames(4);
    auto* s = GameObject::Create("starter")->AddComponent<Starter>();
    s->routineFrames = &routineFrames;
    s->tweenFrames = &tweenFrames;
    host.StepFrames(40);  // Start runs in frame 5
    // Started in frame 5, both count their first time in frame 6, and 30 frames of 1/60 second end
    // in frame 35.
    EXPECT_EQ(routineFrames, std::vector<int64_t>{35});
    EXPECT_EQ(tweenFrames, std::vector<int64_t>{35});
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        Vector2 expectedPos;
        Vector3 expectedScale;
        int completions;
    };
    // The kill comes half way through. Without completing, the values freeze at 50 and 1.5 and no
    // callback runs; with completing, they jump to 100 and 2 and both callbacks run.
    for (Case c :
         {Case{false, {50, 0}, {1.5f, 1.5f, 1.5f}, 0}, Case{true, {100, 0}, {2, 2, 2}, 2}}) {
        TestHost local;
        auto& a = GameObject::Create("a")->transform();
        auto& b = GameObject::Create("b")->transform();
        int completions = 0, otherCompletions = 0;
        Tweens::DOAnchorPos(a, {100, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Tweens::DOScale(a, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Tweens::DOAnchorPos(b, {100, 0}, 1.0f).OnComplete([&] { ++otherCompletions; });
        local.StepFrames(30);
        EXPECT_TRUE(Tweens::IsTweening(&a));
        EXPECT_EQ(Tweens::Kill(&a, c.complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(&a));
        // Steps well past the original end, to show that the killed tweens stay dead while the one
        // on b, which had 30 frames left, finishes normally.
        local.StepFrames(60);
        EXPECT_EQ(a.anchoredPosition(), c.expectedPos) << c.complete;
        EXPECT_EQ(a.localScale(), c.expectedScale) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
        EXPECT_EQ(otherCompletions, 1);
        EXPECT_EQ(b.anchoredPosition(), Vector2(100, 0));
    }
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    auto& other = GameObject::Create("other")->transform();
    Tweens::DOAnchorPos(t, {100, 0}, 1.0f).SetId("slide");
    Tweens::DOScale(t, 2.0f, 1.0f).SetId("grow");
    int done = 0;
    Tweens::DOScale(other, 4.0f, 1.0f).OnComplete([&] { ++done; });
    host.StepFrames(10);
    EXPECT_EQ(Tweens::KillById("slide"), 1);
    // A second kill of the same id finds nothing, since the first one took the tween off the
    // active set at once.
    EXPECT_EQ(Tweens::KillById("slide"), 0);
    EXPECT_EQ(Tweens::KillById(""), 0);  // no id names nothing
    Vector2 pos = t.anchoredPosition();
    host.StepFrames(10);
    EXPECT_EQ(t.anchoredPosition(), pos);
    EXPECT_GT(t.localScale().x, 1.0f);
    // Two tweens are left, "grow" and the one on the other object. Both jump to their ends, but
    // done rises by just one because "grow" has no callback.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(other.localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, HandleKillAndComplete) {
    int done = 0;
    Tween move = Tweens::DOAnchorPos(t, {100, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween grow = Tweens::DOScale(t, 2.0f, 1.0f).OnComplete([&] { ++done; });
    host.StepFrames(10);
    // Completing through the handle writes the end value and runs the callback at once, without
    // waiting for a frame.
    move.Complete();
    EXPECT_EQ(t.anchoredPosition(), Vector2(100, 0));
    // A plain kill runs no callback, so of the two completions that could be counted only the one
    // from move is.
    grow.Kill();
    move.Kill(true);  // already complete: nothing more
    host.StepFrames(60);
    EXPECT_EQ(done, 1);
    EXPECT_LT(t.localScale().x, 2.0f);
}

// The object is deleted mid-tween: nothing touches it again, no callback runs (sanitizers watch).
TEST_F(TweenTest, TargetDestroyedMidTweenIsNeverTouchedAgain) {
    auto* s = box->AddComponent<Swatch>();
    int updatesAfter = 0, completions = 0;
    bool destroyed = false;
    // The component pointer is captured by value and the counters by reference. Reading the tint
    // through that pointer is what makes a late call visible to a memory checker, even if the
    // counters missed it.
    auto touch = [&, s] {
        if (destroyed) ++updatesAfter;
        (void)s->tint;  // would be a use after free
    };
    Tweens::DOAnchorPos(t, {100, 0}, 1.0f).OnUpdate(touch).OnComplete([&, s] {
        ++completions;
        s->fill = 0;
    });
    Tweens::DOColor(s, Color::black(), 1.0f).OnUpdate(touch).OnComplete([&] { ++completions; });
    // With half a second of delay this tween is still waiting when the object is destroyed, so
    // waiting tweens are covered as well as moving ones.
    Tweens::DOFillAmount(s, 0.0f, 1.0f).SetDelay(0.5f);
    // A tween built from a bare setter does not know what the setter touches. SetTarget ties it to
    // the component, so that it ends with the component as the others do.
    Tweens::To(0.0f, 1.0f, 1.0f, [s](float v) { s->fill = v; }).SetTarget(s);
    host.StepFrames(20);
    Destroy(box);
    host.Step();  // the object goes at the end of this frame
    // Set after the step because updates during the frame of the Destroy call are still allowed:
    // the object exists until that frame ends.
    destroyed = true;
    EXPECT_EQ(host.Find("box"), nullptr);
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_FALSE(Tweens::IsTweening(s));
    EXPECT_EQ(Tweens::Kill(s, true), 0);
    EXPECT_EQ(Tweens::KillAll(true), 0);
    host.StepFrames(80);
    EXPECT_EQ(updatesAfter, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    auto& other = GameObject::Create("other")->transform();
    Time::SetTimeScale(0.5f);
    Tweens::DOAnchorPos(t, {100, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::DOAnchorPos(other, {100, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    host.StepFrames(60);
    // 60 frames at half speed are half a second of scaled time, so this tween is half way while
    // the unscaled one has finished.
    EXPECT_NEAR(t.anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_EQ(other.anchoredPosition().x, 100.0f);
    Time::SetTimeScale(0.0f);
    host.StepFrames(60);
    // At time scale 0 the scaled tween neither moves nor ends; it holds its 50 for another whole
    // second.
    EXPECT_NEAR(t.anchoredPosition().x, 50.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expectedX;
    };
    // One loop is 30 frames. Yoyo at frame 36 is 6 frames, a fifth, into the way back, so x is 80.
    // The endless one at frame 615 has done 20 loops and 15 frames, so it is half way again.
    const Case cases[] = {
        {LoopType::Restart, 2, 45, 50.0f},  // second loop, half way
        {LoopType::Yoyo, 2, 45, 50.0f},     // on its way back
        {LoopType::Yoyo, 2, 36, 80.0f},    {LoopType::Restart, 3, 90, 100.0f},  // ends at the end
        {LoopType::Yoyo, 2, 60, 0.0f},  // ends where it started
        {LoopType::Yoyo, 3, 90, 100.0f},   {LoopType::Restart, -1, 615, 50.0f},  // endless
    };
    for (const Case& c : cases) {
        TestHost local;
        auto& tr = GameObject::Create("mover")->transform();
        int done = 0;
        Tween tw = Tweens::DOAnchorPosX(tr, 100.0f, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnComplete([&] { ++done; });
        local.StepFrames(c.frames);
        EXPECT_NEAR(tr.anchoredPosition().x, c.expectedX, 1e-3f)
            << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames;
        // Completion belongs to the whole set of loops, not to each one: two loops complete at
        // frame 60. A negative loop count never completes, hence the test for a positive count
        // first.
        EXPECT_EQ(done, c.loops > 0 && c.frames >= 30 * c.loops ? 1 : 0);
        EXPECT_EQ(tw.IsActive(), done == 0);
    }
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    t.SetAnchoredPosition({5, 5});
    Tweens::DOAnchorPos(t, {10, -5}, 0.5f).SetRelative();
    // The delay is 6 frames and the tween 30, so it ends at frame 36 of the 40. An offset of 1
    // from a scale of 1 gives 2.
    Tweens::DOScale(t, 1.0f, 0.5f).SetRelative().SetDelay(0.1f);
    host.StepFrames(40);
    EXPECT_EQ(t.anchoredPosition(), Vector2(15, 0));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, PlainNumbers) {
    std::vector<int> ints;
    Tweens::To(0, 10, 1.0f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
    float value = 2;
    // This form reads its start through the getter, here 2, and lasts 30 frames, so it stands at 3
    // after 15. The form above is given its start directly.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f)
        .SetEase(Ease::Linear);
    host.StepFrames(15);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    host.StepFrames(45);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // The setter is called in each of the 60 frames, even when the whole number has not changed
    // since the last one. Index n therefore holds the value after frame n + 1.
    ASSERT_EQ(ints.size(), 60u);
    EXPECT_EQ(ints[5], 1);  // 0.1 s in
    EXPECT_EQ(ints[29], 5);
    EXPECT_EQ(ints.back(), 10);
    Vector2 v2;
    // The type is named because a braced end value gives the compiler nothing to deduce it from.
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {2, 4}, 0.1f);
    host.StepFrames(6);
    EXPECT_EQ(v2, Vector2(2, 4));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStep) {
    int done = 0;
    Tweens::DOAnchorPos(t, {3, 4}, 0.0f).OnComplete([&] { ++done; });
    // Creating the tween moves nothing, even with no duration; the jump to the end waits for the
    // next step.
    EXPECT_EQ(t.anchoredPosition(), Vector2(0, 0));
    host.Step();
    EXPECT_EQ(t.anchoredPosition(), Vector2(3, 4));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    Tween first = Tweens::DOAnchorPos(t, {1, 0}, 0.1f);
    // The tween lasts 6 frames, so after 10 its handle is stale.
    host.StepFrames(10);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::DOScale(t, 2.0f, 1.0f);  // may reuse the slot
    first.SetDelay(5).SetLoops(-1);                 // no effect on the new tween
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    // A default handle refers to no tween. Its setters can still be chained and killed, and its
    // duration reads as 0.
    Tween none;
    none.SetEase(Ease::InBack).Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    auto& other = GameObject::Create("other")->transform();
    Tweens::DOAnchorPos(t, {10, 0}, 0.5f).OnComplete([&] {
        Tweens::Kill(&t);
        Tweens::DOAnchorPos(other, {10, 0}, 0.5f);
        Tweens::DOScale(t, 2.0f, 0.5f);
    });
    // Kills all tweens from within the update of one of them, in frame 5, so the manager must cope
    // with its set emptying while it is being stepped. The completion callback above is due in
    // frame 30 and so never runs in this part.
    Tweens::DOLocalRotate(t, 90.0f, 1.0f).OnUpdate([&] {
        if (Time::frameCount() == 5) Tweens::KillAll();
    });
    host.StepFrames(4);
    EXPECT_EQ(TweenManager::ActiveCount(), 2u);
    host.Step();
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);

    // The callback kills by the same target it then starts a new tween on. The kill must not reach
    // forward to the new tween, which is still active after frame 30.
    Tweens::DOAnchorPos(t, {10, 0}, 0.5f).OnComplete([&] {
        Tweens::Kill(&t);
        Tweens::DOScale(t, 2.0f, 0.5f);
    });
    host.StepFrames(30);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    // The new tween moves first in frame 31, so its 30 frames end in frame 60. After these 29
    // steps it is one frame short.
    host.StepFrames(29);  // the new tween first moved in the frame after it was started
    EXPECT_LT(t.localScale().x, 2.0f);
    host.Step();
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST(TweenHost, AFreshHostStartsWithoutTweensAndStillStepsThem) {
    // Kept on the heap so that it can be deleted while its tween is half done. TweenManager is
    // reached through static calls, so the tween would outlive the host unless its destruction
    // cleared it.
    auto* host = new TestHost();
    auto& tr = GameObject::Create("a")->transform();
    Tweens::DOScale(tr, 2.0f, 1.0f);
    host->StepFrames(5);
    delete host;
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    TestHost fresh;
    auto& b = GameObject::Create("b")->transform();
    Tweens::DOScale(b, 2.0f, 0.5f);
    fresh.StepFrames(30);
    EXPECT_EQ(b.localScale(), Vector3(2, 2, 2));
}

// Drives the manager by hand with equal scaled and unscaled time. The second step brings the total
// to 1.25 seconds, past the end, and the value must stop at 1.
TEST(TweenHost, DirectStepsWithoutTheRuntime) {
    TestHost host;
    float v = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    TweenManager::Step(0.25, 0.25);
    EXPECT_FLOAT_EQ(v, 0.25f);
    TweenManager::Step(1.0, 1.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

}  // namespace
