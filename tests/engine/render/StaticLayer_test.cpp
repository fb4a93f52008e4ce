#include "engine/render/StaticLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{400, 800};

// Frames of a list of quads (one per rectangle) handed to the plan as the renderer does.
class StaticLayerTest : public ::testing::Test {
protected:
    StaticLayerTest() {
        for (int i = 0; i < 6; ++i) quads.push_back({10.0f + 60 * i, 10, 50, 50});
    }
    DrawList List() const {
        DrawList list;
        for (const Rect& r : quads) list.Add(DrawKind::Quad).rect = r;
        return list;
    }
    StaticLayer::Work Next(bool full = false) {
        DrawList current = List();
        DirtyRegions::Span changed;
        dirty = DirtyRegions::Compute(last, current, kScreen, measure, full, &changed);
        StaticLayer::Work work = layer.Plan(last, current, dirty, changed, full, kScreen, measure);
        last = current;
        return work;
    }
    void Settle() {
        for (int i = 0; i < StaticLayer::kCalmFrames; ++i) Next();
        ASSERT_EQ(layer.split(), quads.size());
    }
    static bool Covers(const std::vector<Rect>& rects, const Rect& r) {
        for (const Rect& c : rects)
            if (c.xMin() <= r.xMin() && c.yMin() <= r.yMin() && c.xMax() >= r.xMax() &&
                c.yMax() >= r.yMax())
                return true;
        return false;
    }

    NullTextMeasure measure;
    StaticLayer layer;
    DrawList last;
    std::vector<Rect> quads;
    std::vector<Rect> dirty;
};

// The first frame starts an empty layer; a list still for kCalmFrames is drawn onto it whole.
TEST_F(StaticLayerTest, AStillListJoinsTheLayerAfterTheCalmFrames) {
    EXPECT_TRUE(Next().empty());
    for (int i = 1; i < StaticLayer::kCalmFrames; ++i) EXPECT_TRUE(Next().empty()) << i;
    const StaticLayer::Work work = Next();
    EXPECT_TRUE(work.clear);
    EXPECT_EQ(work.split, quads.size());
    EXPECT_TRUE(Next().empty());
    // Lost pixels (a resize) empty it again.
    Next(true);
    EXPECT_EQ(layer.split(), 0u);
}

// A command below the top that changes once stays in the layer, drawn again where the screen
// changed; one that changes again soon leaves it, with what lies above it, and the layer loses
// those wherever they drew.
TEST_F(StaticLayerTest, OnceIsRedrawnInPlaceTwiceLeavesTheLayer) {
    Next();
    Settle();
    quads[2].x += 5;
    StaticLayer::Work once = Next();
    EXPECT_EQ(once.split, quads.size());
    EXPECT_EQ(once.keep, quads.size());
    EXPECT_EQ(once.redraw, dirty);
    quads[2].x += 5;
    StaticLayer::Work again = Next();
    EXPECT_EQ(again.split, 2u);
    EXPECT_EQ(again.keep, 2u);
    for (size_t i = 2; i < quads.size(); ++i) EXPECT_TRUE(Covers(again.redraw, quads[i])) << i;
    // Moving on, it is drawn over the layer and the layer is left alone.
    quads[2].x += 5;
    EXPECT_TRUE(Next().empty());
    EXPECT_EQ(layer.split(), 2u);
    // Still again for the calm frames, it and those above it come back.
    StaticLayer::Work back;
    for (int i = 0; i < StaticLayer::kCalmFrames; ++i) back = Next();
    EXPECT_FALSE(back.clear);
    EXPECT_EQ(back.keep, 2u);
    EXPECT_EQ(back.split, quads.size());
}

// Commands that come in below the split (a preview) push the layer's commands along.
TEST_F(StaticLayerTest, CommandsComingInBelowShiftTheSplit) {
    Next();
    Settle();
    quads.insert(quads.begin() + 1, {{5, 300, 40, 40}, {50, 300, 40, 40}});
    const StaticLayer::Work work = Next();
    EXPECT_EQ(work.split, quads.size());
    EXPECT_EQ(work.redraw, dirty);
    quads.erase(quads.begin() + 1, quads.begin() + 3);
    EXPECT_EQ(Next().split, 1u) << "coming and going on close frames: they leave the layer";
}

}  // namespace
}  // namespace engine
