#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // values below one count as one

    void Rebuild() override;
    Vector2 PreferredSize() const override;

private:
    // Columns and rows used for count children in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
