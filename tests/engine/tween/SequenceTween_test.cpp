/*
 * Plays sequences frame by frame and checks when their items run and what remains after a kill.
 * The fixture supplies the moved transform t and the host that advances frames; at 60 frames a
 * second, a time in seconds times 60 is the frame on which something must happen. Tests record
 * callbacks with counters or frame numbers and read the transform between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Ten 0.07 s steps are 42 frames at 60 fps; chaining them from completions would take 50.
TEST_F(TweenTest, ChainedStepsDoNotDrift) {
    // Each relative step adds 100 to where the one before ended, so ten of them reach 1000.
    Sequence seq = Tweens::NewSequence();
    for (int i = 0; i < 10; ++i)
        seq.Append(Tweens::DOAnchorPosX(t, 100.0f, 0.07f).SetRelative().SetEase(Ease::Linear));
    std::vector<int64_t> done;
    seq.OnComplete([&] { done.push_back(Time::frameCount()); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.7f);
    host.StepFrames(21);  // 0.35 s: exactly five steps
    EXPECT_NEAR(t.anchoredPosition().x, 500.0f, 1e-2f);
    // Frame 41 is at 0.683 s, still inside the last step.
    host.StepFrames(20);
    EXPECT_TRUE(done.empty());
    EXPECT_LT(t.anchoredPosition().x, 1000.0f);
    host.Step();
    // Expecting 42 also relies on the frame counter starting at zero for this test.
    EXPECT_EQ(done, std::vector<int64_t>{42});
    EXPECT_NEAR(t.anchoredPosition().x, 1000.0f, 1e-2f);
}

TEST_F(TweenTest, OneLongStepCrossesEveryItemInOrder) {
    std::vector<std::string> order;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::DOAnchorPosX(t, 10.0f, 0.25f).OnComplete([&] { order.push_back("a"); }))
        .AppendCallback([&] { order.push_back("cb@" + std::to_string(t.anchoredPosition().x)); })
        .Append(Tweens::DOAnchorPosX(t, 30.0f, 0.25f).OnStart([&] { order.push_back("b starts"); }))
        .OnComplete([&] { order.push_back("seq"); });
    // A single step ten times as long as the sequence. Items still have to finish one by one: the
    // callback must see x at 10, the end of the first move, and not yet 30.
    TweenManager::Step(5.0, 5.0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "cb@10.000000", "b starts", "seq"}));
    EXPECT_EQ(t.anchoredPosition().x, 30.0f);
}

TEST_F(TweenTest, JoinInsertIntervalAndCallbacksLandOnTheirFrames) {
    std::vector<std::pair<std::string, int64_t>> log;
    auto mark = [&](std::string what) {
        // The text is captured by copy because the parameter is gone once mark returns; log is
        // captured by reference and must outlive the sequence.
        return [&log, what] { log.emplace_back(what, Time::frameCount()); };
    };
    // The move fills 0 to 0.5 s and the joined scale starts with it. The interval extends the end
    // to 0.75 s, where the appended callback lands. Both inserts use absolute times and end
    // earlier, so they do not lengthen the sequence.
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::DOAnchorPosX(t, 10.0f, 0.5f).OnComplete(mark("move")))
                       .Join(Tweens::DOScale(t, 2.0f, 0.25f).OnComplete(mark("scale")))
                       .AppendInterval(0.25f)
                       .AppendCallback(mark("after interval"))
                       .Insert(0.1f, Tweens::DOLocalRotate(t, 90, 0.1f).OnComplete(mark("spin")))
                       .InsertCallback(0.6f, mark("inserted"))
                       .OnComplete(mark("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    host.StepFrames(60);
    // End times times 60: the spin ends at 0.1 + 0.1 = 0.2 s, frame 12. On frame 45 the appended
    // callback comes before the sequence's own completion.
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"spin", 12},     {"scale", 15},          {"move", 30},
        {"inserted", 36}, {"after interval", 45}, {"seq", 45}};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, SequenceDelayAndRestartLoops) {
    int callbacks = 0, done = 0;
    Tweens::NewSequence()
        .Append(Tweens::DOAnchorPosX(t, 100.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetDelay(0.5f)
        .SetLoops(2)
        .OnComplete([&] { ++done; });
    // These 30 frames are the 0.5 s delay, during which nothing moves.
    host.StepFrames(30);
    EXPECT_NEAR(t.anchoredPosition().x, 0.0f, 1e-3f);
    host.StepFrames(45);  // 0.25 s into the second loop
    // Frame 75 is 1.25 s: 0.5 delay, 0.5 first loop, 0.25 into the second. A delay repeated for
    // each loop would leave x elsewhere.
    EXPECT_NEAR(t.anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_EQ(callbacks, 1);
    host.StepFrames(15);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ChildWhoseTargetDiesIsSkippedAndTheRestPlays) {
    auto* doomed = GameObject::Create("doomed");
    int doomedDone = 0, after = 0;
    Tweens::NewSequence()
        .Append(Tweens::DOScale(doomed->transform(), 2.0f, 0.5f).OnComplete([&] { ++doomedDone; }))
        .Append(Tweens::DOAnchorPosX(t, 10.0f, 0.25f))
        .AppendCallback([&] { ++after; });
    host.StepFrames(10);
    // Ten frames into a scale that needs 30, so the child can no longer complete.
    Destroy(doomed);
    host.StepFrames(50);
    EXPECT_EQ(doomedDone, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(t.anchoredPosition().x, 10.0f);
}

TEST_F(TweenTest, KillingASequenceEndsItsChildren) {
    Tween child = Tweens::DOAnchorPosX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::NewSequence().Append(child).SetTarget(box);
    host.StepFrames(30);
    EXPECT_TRUE(child.IsActive());
    // The count is 1 because only the sequence has box as its target; its child goes with it
    // uncounted. Passing true completes the move, so x jumps from halfway to 10.
    EXPECT_EQ(Tweens::Kill(box, true), 1);
    EXPECT_EQ(t.anchoredPosition().x, 10.0f);
    host.Step();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetReachesTweensInsideSequences) {
    int seqDone = 0;
    Tweens::NewSequence()
        .Append(Tweens::DOAnchorPosX(t, 10.0f, 0.5f))
        .AppendInterval(0.5f)
        .OnComplete([&] { ++seqDone; });
    host.StepFrames(10);
    // Only the move has &t as its target. It stops where it is, without completing, and the
    // sequence runs on through its interval to its own end.
    EXPECT_EQ(Tweens::Kill(&t), 1);
    float x = t.anchoredPosition().x;
    host.StepFrames(60);
    EXPECT_EQ(t.anchoredPosition().x, x);
    EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, OnlyFreshTweensJoinASequence) {
    Tween running = Tweens::DOAnchorPosX(t, 10.0f, 1.0f);
    // One step is enough to make the tween count as running, which bars it from a sequence.
    host.Step();
    Tween fresh = Tweens::DOScale(t, 2.0f, 0.5f);
    Sequence a = Tweens::NewSequence().Append(running).Append(fresh);
    Sequence b = Tweens::NewSequence().Append(fresh);  // already in a
    // Only fresh was accepted, so a lasts its 0.5 s and b stays empty. Each refusal logs one line.
    EXPECT_FLOAT_EQ(a.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    EXPECT_EQ(host.log().Count("[Tween]"), 2u);
    host.StepFrames(2);
    Tween late = Tweens::DOScale(t, 1.0f, 0.5f);
    a.Append(late);  // a has begun
    EXPECT_FLOAT_EQ(a.Duration(), 0.5f);
    // Left alive, it would scale t back to 1 and spoil the check for 2 below.
    late.Kill();  // refused, it would play on its own
    host.StepFrames(60);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    // The refused running tween was not stopped and reached its target by itself.
    EXPECT_EQ(t.anchoredPosition().x, 10.0f);
}

TEST_F(TweenTest, NestedSequences) {
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::DOAnchorPosX(t, 10.0f, 0.25f))
                         .Append(Tweens::DOAnchorPosX(t, 20.0f, 0.25f));
    int done = 0;
    Tweens::NewSequence().AppendInterval(0.5f).Append(inner).OnComplete([&] { ++done; });
    // 0.75 s is 0.25 s into inner, exactly where its first move ends.
    host.StepFrames(45);
    EXPECT_NEAR(t.anchoredPosition().x, 10.0f, 1e-3f);
    host.StepFrames(15);
    EXPECT_EQ(t.anchoredPosition().x, 20.0f);
    EXPECT_EQ(done, 1);
    host.Step();
    // Neither the outer sequence nor inner or its moves may remain in the manager.
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

}  // namespace
