/*
 * Arranges children in cells of equal size. GridShape turns the child count, the constraint and
 * the current rectangle into column and row counts; Rebuild aligns the block of cells really used
 * and maps each child index to a cell, while PreferredSize measures the grid from the same counts.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    int n = std::max(1, count);
    Vector2 size = transform().size();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            // Rounds up, so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 =
            // 3 rows.
            rows = (n + columns - 1) / columns;
            return;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = (n + rows - 1) / rows;
            return;
        case Constraint::Flexible:
            break;
    }
    float w = size.x - padding.left - padding.right;
    float h = size.y - padding.top - padding.bottom;
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing: an inner width of
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact
    // fit from losing a column to float rounding.
    columns = std::max(
        1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = std::max(
        1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
}

void GridLayoutGroup::Rebuild() {
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);

    const bool byRow = startAxis == Axis::Horizontal;
    const int perLine = byRow ? columns : rows;
    const int lines = (n + perLine - 1) / perLine;
    // Only occupied cells count for alignment: 2 children filling by row in a 5-column grid use 2
    // columns, so centring centres those two.
    const int usedX = byRow ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
    const int usedY = byRow ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);

    Vector2 size = transform().size();
    Vector2 required{usedX * cellSize.x + (usedX - 1) * spacing.x,
                     usedY * cellSize.y + (usedY - 1) * spacing.y};
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    // The leftover space may be negative, in which case a centred grid overhangs both sides
    // equally.
    Vector2 start{padding.left + (innerW - required.x) * AlignmentOnAxis(0),
                  padding.top + (innerH - required.y) * AlignmentOnAxis(1)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = byRow ? i % perLine : i / perLine;
        int y = byRow ? i / perLine : i % perLine;
        // Mirrors inside the used block, not the full grid: with 3 used columns, x = 0 becomes 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        RectTransform& c = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    // Recounts the lines from the children, since a flexible shape reports the rows that fit
    // rather than those needed: 5 children in 3 columns need 2 rows. With no children the counts
    // from GridShape stand.
    if (n > 0 && startAxis == Axis::Horizontal) {
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
    } else if (n > 0) {
        rows = std::min(rows, n);
        columns = (n + rows - 1) / rows;
    }
    return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

}  // namespace engine
