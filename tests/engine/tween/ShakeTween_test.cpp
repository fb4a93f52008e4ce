/*
 * Shakes an object under fixed random seeds and judges the path it took. RecordShake steps the
 * host one frame at a time and notes position, distance from the start and turns; the tests then
 * bound those figures. The shared random generator is seeded before a shake is created, so that a
 * run repeats. Tests that build their own host also create the shaken object after it and step
 * that host, not the fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

struct Path {
    std::vector<float> distances;  // from the start, one per frame
    std::vector<Vector3> positions;
    int directionChanges = 0;
};

// The start is read before the first step, so the object must be at rest when this is called.
// Entry i of both vectors is the state after frame i + 1; the start itself is not recorded.
Path RecordShake(TestHost& host, RectTransform& t, int frames) {
    Path path;
    Vector3 start = t.localPosition();
    Vector2 lastStep{};
    for (int i = 0; i < frames; ++i) {
        Vector3 before = t.localPosition();
        host.Step();
        Vector3 p = t.localPosition();
        Vector2 step{p.x - before.x, p.y - before.y};
        // A negative dot product means the step turned by more than 90 degrees: (3, 0) followed by
        // (-2, 1) gives -6. lastStep begins at zero, so the first step cannot count as a turn.
        if (lastStep.x * step.x + lastStep.y * step.y < 0) ++path.directionChanges;
        // A frame that hardly moves keeps the older direction, so a pause at the edge of a shake
        // cannot hide the turn after it.
        if (step.magnitude() > 1e-4f) lastStep = step;
        path.positions.push_back(p);
        path.distances.push_back(Vector2::Distance(p, start));
    }
    return path;
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsToItsStart) {
    struct Case {
        float strength;
        int vibrato;
        bool snapping;
        bool fadeOut;
    };
    for (Case c : {Case{10, 10, false, true}, Case{12, 10, false, false}, Case{20, 20, true, true},
                   Case{3, 1, false, true}}) {
        for (uint32_t seed : {1u, 7u, 42u}) {
            TestHost local;
            Random::SeedShared(seed);
            auto& tr = GameObject::Create("screen")->transform();
            tr.SetAnchoredPosition({100, -40});
            Vector3 start = tr.localPosition();
            int done = 0;
            Tweens::DOShakePosition(tr, 0.5f, c.strength, c.vibrato, 90, c.snapping, c.fadeOut)
                .OnComplete([&] { ++done; });
            // 40 frames are about 0.67 seconds, past the 0.5 second shake, so the return to the
            // start is part of the record.
            Path path = RecordShake(local, tr, 40);
            float widest = *std::max_element(path.distances.begin(), path.distances.end());
            EXPECT_LE(widest, c.strength + 1e-3f) << c.strength << " seed " << seed;
            EXPECT_GT(widest, c.strength * 0.3f) << c.strength << " seed " << seed;
            EXPECT_EQ(tr.localPosition(), start) << c.strength << " seed " << seed;
            EXPECT_EQ(done, 1);
            if (c.snapping) {
                for (Vector3 p : path.positions) {
                    EXPECT_EQ(p.x, std::round(p.x));
                    EXPECT_EQ(p.y, std::round(p.y));
                }
            }
        }
    }
}

// Vibrato is shakes per second: a one-second shake at vibrato 20 turns back far more often
// than one at vibrato 4.
TEST_F(TweenTest, VibratoSetsHowOftenTheShakeTurns) {
    auto changes = [](int vibrato) {
        // At 240 steps a second, one of 20 shakes spans 12 frames, enough to see each turn.
        TestHost local(1.0 / 240);
        Random::SeedShared(3);
        auto& tr = GameObject::Create("s")->transform();
        Tweens::DOShakePosition(tr, 1.0f, 10, vibrato, 90, false, false);
        return RecordShake(local, tr, 240).directionChanges;
    };
    int slow = changes(4), fast = changes(20);
    EXPECT_GE(slow, 2);
    EXPECT_LE(slow, 5);
    EXPECT_GE(fast, 15);
    EXPECT_LE(fast, 20);
}

TEST_F(TweenTest, FadingShakeDiesDownTowardsTheEnd) {
    Random::SeedShared(11);
    Tweens::DOShakePosition(t, 1.0f, 10, 10, 90, false, true);
    Path path = RecordShake(host, t, 60);
    // Compares the first third of a second with the last 12 frames, which is 0.2 seconds.
    float early = *std::max_element(path.distances.begin(), path.distances.begin() + 20);
    float late = *std::max_element(path.distances.end() - 12, path.distances.end());
    EXPECT_GT(early, 2 * late);
}

TEST_F(TweenTest, ShakeKilledWithCompletePutsTheObjectBack) {
    Random::SeedShared(5);
    t.SetAnchoredPosition({3, 4});
    Tweens::DOShakePosition(t, 0.5f, 10);
    host.StepFrames(7);
    EXPECT_NE(t.anchoredPosition(), Vector2(3, 4));
    Tweens::Kill(&t, true);
    EXPECT_EQ(t.anchoredPosition(), Vector2(3, 4));
}

}  // namespace
