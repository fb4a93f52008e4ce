/*
 * Copies the grades into an array indexed by shape id, so a lookup costs a bounds check instead of
 * a search through the rows.
 */
#include "src/sim/GradeTable.h"

namespace Tile::Sim {

GradeTable::GradeTable(std::vector<Logic::ShapeGrade> rows) : _rows(std::move(rows)) {
    for (const Logic::ShapeGrade& row : _rows) {
        // A negative id has no index; its row shows up only in Rows.
        if (row.id < 0) continue;
        if (static_cast<size_t>(row.id) >= _byId.size())
            _byId.resize(static_cast<size_t>(row.id) + 1);
        auto& slot = _byId[static_cast<size_t>(row.id)];
        if (!slot) slot = row.diff;
    }
}

std::optional<int> GradeTable::Diff(int shapeId) const {
    if (shapeId < 0 || static_cast<size_t>(shapeId) >= _byId.size()) return std::nullopt;
    return _byId[static_cast<size_t>(shapeId)];
}

}  // namespace Tile::Sim
