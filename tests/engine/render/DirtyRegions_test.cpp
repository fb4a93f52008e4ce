/*
 * Checks how two draw lists, the frame on screen and the next one, are compared to find the
 * rectangles that must be drawn again. The fixture's helpers fill both lists alike, a case then
 * changes one of them, and Compute gets both with the screen size and a text measure. Regions may
 * be slightly larger than what changed, so most checks ask that a region covers the change and
 * stays small instead of expecting exact numbers. Clips, text wider than its rectangle and the
 * merging of many regions have cases of their own.
 */
#include "engine/render/DirtyRegions.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{400, 800};

class DirtyRegionsTest : public ::testing::Test {
protected:
    DrawCommand& Quad(DrawList& list, Rect r) {
        DrawCommand& cmd = list.Add(DrawKind::Quad);
        cmd.rect = r;
        return cmd;
    }
    // Two identical frames of three quads.
    void Frames() {
        for (DrawList* l : {&before, &after}) {
            // This background fills the screen, so reporting it as changed by mistake would dirty
            // everything.
            Quad(*l, {0, 0, 400, 800});
            Quad(*l, {10, 10, 50, 50});
            Quad(*l, {300, 700, 40, 40});
        }
    }
    NullTextMeasure measure;
    DrawList before, after;
};

TEST_F(DirtyRegionsTest, UnchangedFrameNeedsNothingAndAFirstFrameEverything) {
    Frames();
    EXPECT_TRUE(DirtyRegions::Compute(before, after, kScreen, measure).empty());
    // The last argument asks for a full redraw, which gives the whole screen although the lists
    // are equal.
    auto full = DirtyRegions::Compute(before, after, kScreen, measure, true);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], (Rect{0, 0, 400, 800}));
    // An empty earlier list stands for the first frame, when nothing is on screen yet.
    const auto first = DirtyRegions::Compute(DrawList{}, after, kScreen, measure);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (Rect{0, 0, 400, 800}));
}

// A drag's preview: commands inserted into the middle of the list, then taken out again.
TEST_F(DirtyRegionsTest, CommandsThatComeOrGoDirtyOnlyWhereTheyDraw) {
    for (DrawList* l : {&before, &after}) {
        Quad(*l, {0, 0, 400, 800});
        Quad(*l, {10, 10, 50, 50});
        if (l == &after) {
            Quad(*l, {100, 100, 30, 30});
            Quad(*l, {140, 100, 30, 30});
        }
        // This quad has index 2 in one list and 4 in the other. Comparing index by index would
        // report it as changed though it looks the same.
        Quad(*l, {300, 700, 40, 40});
    }
    for (bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "added" : "removed");
        // Swapping the arguments turns the insertion into a removal. The same area is dirty both
        // ways: the new quads must appear, or what they covered must show again.
        auto dirty = adding ? DirtyRegions::Compute(before, after, kScreen, measure)
                            : DirtyRegions::Compute(after, before, kScreen, measure);
        ASSERT_FALSE(dirty.empty());
        // The two quads span x 100 to 170 and y 100 to 130, an area of 2100. The limit of 3200
        // leaves room for a margin, but the union with any other quad would go past it.
        Rect all = dirty[0];
        for (const Rect& d : dirty) all = DirtyRegions::Union(all, d);
        EXPECT_LE(all.xMin(), 100);
        EXPECT_GE(all.xMax(), 170);
        EXPECT_LE(all.yMin(), 100);
        EXPECT_GE(all.yMax(), 130);
        EXPECT_LT(all.width * all.height, 80 * 40);  // neither the screen nor the other quads
    }
    // A clip that came with them: what follows it is seen differently, so it is dirty too.
    DrawList clipped;
    Quad(clipped, {0, 0, 400, 800});
    Quad(clipped, {10, 10, 50, 50});
    // The clip ends at 200, so the quad at 300, 700 is no longer visible. Its own rectangle is
    // unchanged, yet its old pixels have to be drawn over.
    clipped.PushClip({0, 0, 200, 200});
    Quad(clipped, {300, 700, 40, 40});
    clipped.PopClip();
    auto dirty = DirtyRegions::Compute(before, clipped, kScreen, measure);
    bool coversMoved = false;
    for (const Rect& d : dirty)
        coversMoved = coversMoved ||
                      (d.xMin() <= 300 && d.xMax() >= 340 && d.yMin() <= 700 && d.yMax() >= 740);
    EXPECT_TRUE(coversMoved);
}

TEST_F(DirtyRegionsTest, MovedQuadDirtiesWhereItWasAndWhereItIs) {
    Frames();
    // Indexing gives a const reference, but the list itself is not const, so writing through the
    // cast is allowed.
    const_cast<DrawCommand&>(after[1]).rect = {200, 400, 50, 50};
    auto dirty = DirtyRegions::Compute(before, after, kScreen, measure);
    // The two places must stay apart. One region around both would reach from 10, 10 to 250, 450
    // and redraw 105600 pixels for two quads of 2500 each.
    ASSERT_EQ(dirty.size(), 2u);
    for (Rect want : {Rect{10, 10, 50, 50}, Rect{200, 400, 50, 50}}) {
        bool covered = false;
        for (const Rect& d : dirty)
            covered = covered || (d.xMin() <= want.xMin() && d.yMin() <= want.yMin() &&
                                  d.xMax() >= want.xMax() && d.yMax() >= want.yMax());
        EXPECT_TRUE(covered) << want.x << "," << want.y;
    }
    for (const Rect& d : dirty) EXPECT_LT(d.width * d.height, 60 * 60);  // small, not the screen
}

TEST_F(DirtyRegionsTest, ColourTextAndFillChangesCount) {
    // Each row changes one property and leaves the rectangle alone, so a comparison of positions
    // would find no difference.
    struct Change {
        const char* what;
        void (*apply)(DrawCommand&);
    };
    const Change changes[] = {
        {"alpha", [](DrawCommand& c) { c.color.a = 0.5f; }},
        {"fill", [](DrawCommand& c) { c.fillAmount = 0.3f; }},
        {"rotation", [](DrawCommand& c) { c.rotation = 10; }},
        {"sprite page", [](DrawCommand& c) { c.texture = 3; }},
    };
    for (const Change& change : changes) {
        // Both lists are built anew for each row, so that a change from the row before cannot
        // count.
        before.Clear();
        after.Clear();
        Frames();
        change.apply(const_cast<DrawCommand&>(after[2]));
        EXPECT_EQ(DirtyRegions::Compute(before, after, kScreen, measure).size(), 1u) << change.what;
    }
    before.Clear();
    after.Clear();
    for (DrawList* l : {&before, &after}) {
        DrawCommand& t = l->Add(DrawKind::Text);
        t.rect = {100, 100, 50, 20};
        t.fontSize = 20;
        // Both texts have two characters and the same rectangle, so the content itself must be
        // compared.
        t.text = l == &before ? "12" : "13";
    }
    auto dirty = DirtyRegions::Compute(before, after, kScreen, measure);
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_LE(dirty[0].xMin(), 100);
}

// A text wider than its rectangle draws outside it; its region must still cover it.
TEST_F(DirtyRegionsTest, OverflowingTextIsCoveredWhole) {
    DrawCommand t;
    t.kind = DrawKind::Text;
    t.rect = {100, 100, 20, 20};
    t.fontSize = 20;
    t.text = "a long line of text";
    t.alignment = TextAnchor::MiddleCenter;
    Rect b = DirtyRegions::Bounds(t, measure);
    float width = measure.Measure(t.text, 20, false).x;
    // 110 is the middle of the rectangle, 100 + 20 / 2. Centred text reaches half its width to
    // either side of it, however narrow the rectangle is.
    EXPECT_LE(b.xMin(), 110 - width / 2);
    EXPECT_GE(b.xMax(), 110 + width / 2);
}

TEST_F(DirtyRegionsTest, ChangesInsideAClipStayInsideIt) {
    for (DrawList* l : {&before, &after}) {
        l->PushClip({0, 0, 100, 100});
        // The quad reaches to 250 but is visible only up to the clip's edge at 100, so the change
        // shows from 50 to 100.
        Quad(*l, {50, 50, 200, 200}).color.a = l == &before ? 1.0f : 0.5f;
        l->PopClip();
    }
    auto dirty = DirtyRegions::Compute(before, after, kScreen, measure);
    ASSERT_EQ(dirty.size(), 1u);
    // The 3 allows for a small margin around the region, even past the clip's edge.
    EXPECT_LE(dirty[0].xMax(), 100 + 3);
    EXPECT_LE(dirty[0].yMax(), 100 + 3);
}

TEST_F(DirtyRegionsTest, ManyChangesMergeIntoAFewRegions) {
    for (DrawList* l : {&before, &after}) {
        // The quads are 10 wide and lie 19 and 39 apart, so none touch, and the last, at 361, 741,
        // is still on the screen. That makes 20 separate changes to merge.
        for (int i = 0; i < 20; ++i)
            Quad(*l, {float(i * 19), float(i * 39), 10, 10}).color.a = l == &before ? 1 : 0.5f;
    }
    auto dirty = DirtyRegions::Compute(before, after, kScreen, measure);
    EXPECT_LE(dirty.size(), static_cast<size_t>(DirtyRegions::kMaxRects));
    EXPECT_FALSE(dirty.empty());
    // Merging two regions can make the result reach into a third, so every pair of the final set
    // is checked. An overlap would be drawn twice.
    for (size_t i = 0; i < dirty.size(); ++i)
        for (size_t j = i + 1; j < dirty.size(); ++j)
            EXPECT_FALSE(DirtyRegions::Overlaps(dirty[i], dirty[j]));
}

}  // namespace
}  // namespace engine
