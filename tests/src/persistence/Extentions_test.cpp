/*
 * Checks small helpers for text, lists, colours and scene objects against fixed expected results.
 * The shuffle tests use seeded generators, so each run gives the same order. Tests that create
 * objects or read the log set up a TestHost first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/host/TestHost.h"
#include "engine/ui/Canvas.h"
#include "src/framework/SceneEx.h"
#include "src/persistence/Extentions.h"

using namespace FrameWork;
using engine::Color;

TEST(Extentions, TryParseInt) {
    struct Case {
        const char* text;
        int expected;
    };
    // 5 is the fallback, returned for text that is not wholly one int in range; spaces around the
    // number and a leading plus are accepted. The smallest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    for (Case c : {Case{"12", 12}, Case{" -7 ", -7}, Case{"+3", 3}, Case{"x", 5}, Case{"", 5},
                   Case{"1.5", 5}, Case{"12a", 5}, Case{"--1", 5}, Case{"2147483647", 2147483647},
                   Case{"2147483648", 5}, Case{"-2147483648", -2147483647 - 1}}) {
        EXPECT_EQ(Extentions::TryParseInt(c.text, 5), c.expected) << c.text;
    }
}

TEST(Extentions, ShuffleIsAPermutationFixedBySeed) {
    std::vector<int> empty, one{42};
    engine::Random r(1);
    Extentions::Shuffle(empty, r);
    Extentions::Shuffle(one, r);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    engine::Random ra(99), rb(99);
    Extentions::Shuffle(a, ra);
    Extentions::Shuffle(b, rb);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // The seed is fixed, so this catches a shuffle that does nothing without ever failing by
    // chance.
    EXPECT_NE(a, expected);
}

// The swap order is fixed: for n = 3 the draws pick k in [0, 3) then [0, 2).
TEST(Extentions, ShuffleFollowsTheBackToFrontSwapOrder) {
    std::vector<int> list{0, 1, 2};
    engine::Random probe(7);
    int k1 = probe.Range(0, 3);
    int k2 = probe.Range(0, 2);
    std::vector<int> expected{0, 1, 2};
    // The first draw fills the last place and the second the middle one; a k1 of 0 would turn 0,
    // 1, 2 into 2, 1, 0.
    std::swap(expected[k1], expected[2]);
    std::swap(expected[k2], expected[1]);
    engine::Random r(7);
    Extentions::Shuffle(list, r);
    EXPECT_EQ(list, expected);
}

TEST(SceneEx, ColorToHexRoundsHalfToEven) {
    EXPECT_EQ(SceneEx::ColorToHex(Color(1, 0.5f, 0, 1), false), "ff8000");
    EXPECT_EQ(SceneEx::ColorToHex(Color(0, 0, 0, 0.5f), true), "00000080");
    // 0.1 * 255 = 25.5 goes up to 26 (1a) and 0.3 * 255 = 76.5 down to 76 (4c), the even neighbour
    // each time; rounding halves up would give 4d.
    EXPECT_EQ(SceneEx::ColorToHex(Color(0.1f, 0.2f, 0.3f, 1), true), "1a334cff");
}

TEST(SceneEx, HexToColor) {
    engine::TestHost host;
    EXPECT_EQ(SceneEx::HexToColor("ff0000"), Color(1, 0, 0, 1));
    Color half = SceneEx::HexToColor("ff000080");
    EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
    EXPECT_EQ(SceneEx::HexToColor("FF0000"), Color(1, 0, 0, 1));
    // A wrong length or a character outside hex falls back to white.
    EXPECT_EQ(SceneEx::HexToColor("ff00"), Color::white());
    EXPECT_EQ(SceneEx::HexToColor("zz0000"), Color::white());
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Warning, "not a colour"));
}

TEST(SceneEx, GetOrAddComponentAddsOnce) {
    engine::TestHost host;
    struct Thing : engine::Component {};
    auto* go = engine::GameObject::Create("g");
    Thing* first = SceneEx::GetOrAddComponent<Thing>(*go);
    EXPECT_EQ(SceneEx::GetOrAddComponent<Thing>(*go), first);
    EXPECT_EQ(go->components().size(), 1u);
}

TEST(SceneEx, OverlapsComparesScreenRectangles) {
    engine::TestHost host;
    auto* root = engine::GameObject::Create("root");
    root->transform().SetLocalScale(
        {engine::Canvas::kWorldUnitsPerCanvasUnit, engine::Canvas::kWorldUnitsPerCanvasUnit, 1});
    auto make = [&](float x) {
        auto* go = engine::GameObject::Create("r", root);
        go->transform().SetSizeDelta({100, 100});
        go->transform().SetAnchoredPosition({x, 0});
        return &go->transform();
    };
    auto* a = make(0);
    // Squares 100 wide and 60 apart share a strip of 40; at 250 a gap of 150 lies between them.
    EXPECT_TRUE(SceneEx::Overlaps(*a, *make(60)));
    EXPECT_FALSE(SceneEx::Overlaps(*a, *make(100)));  // edges touching do not overlap
    EXPECT_FALSE(SceneEx::Overlaps(*a, *make(250)));
}
