/*
 * Builds small panels with known sizes, runs a layout group over their children and compares the
 * resulting centres and sizes with figures worked out by hand. Centers turns each child's position
 * into a point measured from the parent's pivot, with y pointing up, so rows further down have
 * smaller y values. Most tests call Rebuild directly after setting the layout's fields; one steps
 * the host instead, to check that a frame triggers the layout as well.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace engine::testing;

namespace {
// Centre of each child in its parent's space (origin at the parent's pivot).
std::vector<Vector2> Centers(GameObject* parent) {
    // Inactive children are included, so an index here is the child index even when the layout
    // skips some of them.
    std::vector<Vector2> out;
    for (auto& c : parent->children()) {
        Vector3 p = c->transform().localPosition();
        Rect r = c->transform().rect();
        // localPosition locates the child's pivot, and the rect's centre is the offset from that
        // pivot, so the sum is right wherever the pivot sits.
        out.push_back(Vector2{p.x, p.y} + r.center());
    }
    return out;
}
void ExpectNear(const std::vector<Vector2>& got, const std::vector<Vector2>& want,
                const char* what) {
    // The size check guards the indexing below. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " child " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " child " << i;
    }
}
}  // namespace

TEST(GridLayoutGroup, PlacesCellsFromTheStartCorner) {
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<Vector2> centers;  // 5 children in a 300 x 300 panel, 100-unit cells
    };
    // Three 100-unit cells fit along either axis, so the fourth child starts a new row or column.
    // Five children in rows fill a block 300 wide and 200 high at the panel's top. The start
    // corner is that of the block, not of the panel, which is why lower right begins at (100, 0)
    // and not at (100, -100).
    const Case cases[] = {
        {"rows from upper left",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{-100, 100}, {0, 100}, {100, 100}, {-100, 0}, {0, 0}}},
        {"rows from lower right",
         GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         {{100, 0}, {0, 0}, {-100, 0}, {100, 100}, {0, 100}}},
        {"columns from upper left",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{-100, 100}, {-100, 0}, {-100, -100}, {0, 100}, {0, 0}}},
    };
    for (const Case& c : cases) {
        TestHost host;
        Canvas* canvas = Canvas::CreateRoot("Canvas");
        GameObject* panel = GameObject::Create("panel", &canvas->gameObject());
        panel->transform().SetFixed({0.5f, 0.5f}, {300, 300});
        // The 10 x 10 size differs from the cell size, so the size check at the end proves that
        // the grid resizes its children.
        for (int i = 0; i < 5; ++i) Box("c" + std::to_string(i), panel, {}, {10, 10});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->Rebuild();
        ExpectNear(Centers(panel), c.centers, c.what);
        EXPECT_EQ(panel->GetChild(0)->transform().size(), (Vector2{100, 100})) << c.what;
    }
}

TEST(GridLayoutGroup, FixedColumnsSpacingPaddingAndSkippedInactiveChildren) {
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* panel = GameObject::Create("panel", &canvas->gameObject());
    panel->transform().SetFixed({0.5f, 0.5f}, {1000, 1000});
    for (int i = 0; i < 4; ++i) Box("c" + std::to_string(i), panel, {}, {10, 10});
    // The remaining three children close the gap: child 2 takes the second cell of the first row,
    // and child 3 opens the second row.
    panel->GetChild(1)->SetActive(false);
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 15, 0};
    // A panel 1000 wide has room for many more columns, so only this constraint makes the row wrap
    // after two.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    host.Step();  // layouts run in LateUpdate
    // Panel top-left is (-500, 500); cells start at (5, 15) from it.
    auto centers = Centers(panel);
    EXPECT_NEAR(centers[0].x, -500 + 5 + 50, 1e-3);
    EXPECT_NEAR(centers[0].y, 500 - 15 - 25, 1e-3);
    // One column step is 100 + 10 = 110, which puts child 2 at -335. One row step is 50 + 20 = 70,
    // used for child 3 below.
    EXPECT_NEAR(centers[2].x, -500 + 5 + 110 + 50, 1e-3);
    EXPECT_NEAR(centers[3].x, -500 + 5 + 50, 1e-3);
    EXPECT_NEAR(centers[3].y, 500 - 15 - 70 - 25, 1e-3);
    // Two columns need 100 + 10 + 100 = 210, and three active children need two rows, 50 + 20 + 50
    // = 120. The padding is added to both.
    EXPECT_EQ(grid->PreferredSize(), (Vector2{5 + 210, 15 + 120}));
}

TEST(HorizontalLayoutGroup, RowsWithAlignmentSpacingAndExpansion) {
    struct Case {
        const char* what;
        TextAnchor alignment;
        bool forceExpand;
        bool control;
        std::vector<float> xs;  // centres of children 100 and 200 wide in a 600-wide panel
        std::vector<float> widths;
    };
    // The children and the gap take 100 + 10 + 200 = 310 of the 600 units. Centred, they start at
    // -155, giving centres -105 and 55; right-aligned, they start at -10. With expansion the slots
    // are 245 and 345 wide, and the second starts at -45. A child that keeps its width of 200 sits
    // at the left of that slot, with its centre at 55, while a controlled one fills it, with its
    // centre at 127.5.
    const Case cases[] = {
        {"left", TextAnchor::UpperLeft, false, false, {-250, -90}, {100, 200}},
        {"centre", TextAnchor::MiddleCenter, false, false, {-105, 55}, {100, 200}},
        {"right", TextAnchor::LowerRight, false, false, {40, 200}, {100, 200}},
        // The 290 spare units widen both slots by 145; uncontrolled children keep their width.
        {"expand slots", TextAnchor::UpperLeft, true, false, {-250, 55}, {100, 200}},
        {"expand and control", TextAnchor::UpperLeft, true, true, {-177.5f, 127.5f}, {245, 345}},
    };
    for (const Case& c : cases) {
        TestHost host;
        Canvas* canvas = Canvas::CreateRoot("Canvas");
        GameObject* row = GameObject::Create("row", &canvas->gameObject());
        row->transform().SetFixed({0.5f, 0.5f}, {600, 100});
        Box("a", row, {}, {100, 40});
        Box("b", row, {}, {200, 40});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 10;
        layout->childAlignment = c.alignment;
        layout->childForceExpandWidth = c.forceExpand;
        layout->childControlWidth = c.control;
        layout->Rebuild();
        auto centers = Centers(row);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(centers[i].x, c.xs[i], 1e-3) << c.what << " child " << i;
            EXPECT_NEAR(row->GetChild(i)->transform().size().x, c.widths[i], 1e-3) << c.what;
        }
        // The row is 100 high and the children 40, so a child against the top has its centre at 50
        // - 20 = 30, and one against the bottom at -30.
        float expectedY = c.alignment == TextAnchor::UpperLeft    ? 30.0f
                          : c.alignment == TextAnchor::LowerRight ? -30.0f
                                                                  : 0.0f;
        EXPECT_NEAR(centers[0].y, expectedY, 1e-3) << c.what;
    }
}

TEST(VerticalLayoutGroup, StacksDownwardFromTheTop) {
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* column = GameObject::Create("column", &canvas->gameObject());
    column->transform().SetFixed({0.5f, 0.5f}, {200, 500});
    Box("a", column, {}, {50, 100});
    Box("b", column, {}, {50, 60});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->padding.top = 10;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->Rebuild();
    // The column's top edge is at y = 250. Each centre is that minus the padding, whatever is
    // stacked above and half the child's own height, giving 190 and 90.
    ExpectNear(Centers(column), {{0, 250 - 10 - 50}, {0, 250 - 10 - 100 - 20 - 30}}, "column");
    // The preferred width is that of the widest child, 50, and not the column's 200. The height
    // sums the padding, both children and the one gap between them.
    EXPECT_EQ(layout->PreferredSize(), (Vector2{50, 10 + 100 + 20 + 60}));
}
