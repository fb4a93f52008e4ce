#pragma once

#include <optional>
#include <vector>

#include "src/logic/RuleInputs.h"

namespace Tile::Sim {

// The shape table's grades with a lookup by id: the generators ask for a grade on every trial
// of every offer, and a simulation makes millions of offers.
class GradeTable final : public Logic::IShapeGrades {
public:
    GradeTable() = default;
    explicit GradeTable(std::vector<Logic::ShapeGrade> rows);

    std::optional<int> Diff(int shapeId) const override;
    std::vector<Logic::ShapeGrade> Rows() const override { return _rows; }

private:
    std::vector<Logic::ShapeGrade> _rows;
    std::vector<std::optional<int>> _byId;  // the first row of each id, as a search finds it
};

}  // namespace Tile::Sim
