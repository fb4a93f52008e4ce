#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "src/logic/BoardData.h"
#include "src/logic/RuleInputValues.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic::Fixtures {

// A board from rows top to bottom; '#' (or any digit but 0) fills a cell, '.' leaves it empty.
inline BoardData BoardFromRows(const std::vector<std::string_view>& rows) {
    BoardData board(static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c == '#') board.Data(x, y) = 1;
            if (c >= '1' && c <= '9') board.Data(x, y) = static_cast<uint8_t>(c - '0');
        }
    return board;
}

inline int Filled(const BoardData& board) {
    int filled = 0;
    for (int x = 0; x < board.boardSize(); ++x)
        for (int y = 0; y < board.boardSize(); ++y) filled += board.Data(x, y) != 0;
    return filled;
}

// Exactly `filled` random cells hold random non-zero values.
inline BoardData BoardWithFill(engine::Random& random, int filled, int size = 8) {
    BoardData board(size);
    std::vector<int> cells(size * size);
    for (int i = 0; i < size * size; ++i) cells[i] = i;
    for (int i = 0; i < filled; ++i) {
        const int k = random.Range(i, size * size);
        std::swap(cells[i], cells[k]);
        board.Data(cells[i] / size, cells[i] % size) = static_cast<uint8_t>(random.Range(1, 256));
    }
    return board;
}

// Random density, with whole rows or columns filled now and then, so lines near completion and
// full lines both occur.
inline BoardData RandomBoard(engine::Random& random, int size = 8) {
    BoardData board(size);
    const int density = random.Range(0, 101);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (random.Range(0, 100) < density)
                board.Data(x, y) = static_cast<uint8_t>(random.Range(1, 256));
    if (random.Range(0, 4) == 0) {
        const int line = random.Range(0, size);
        const bool row = random.Range(0, 2) == 0;
        const int gap = random.Range(-2, size);  // some lines stay complete
        for (int i = 0; i < size; ++i)
            if (i != gap) (row ? board.Data(i, line) : board.Data(line, i)) = 7;
    }
    return board;
}

// Grades by size: up to 3 cells grade 1, 4 cells grade 2, more grade 3.
inline ShapeGradeValues GradesBySize() {
    ShapeGradeValues grades;
    for (const ShapeData& shape : ShapeDatas::Datas()) {
        int cells = 0;
        for (uint8_t v : shape.datas) cells += v != 0;
        grades.rows.push_back({shape.shapeId, cells <= 3 ? 1 : cells == 4 ? 2 : 3});
    }
    return grades;
}

}  // namespace Tile::Logic::Fixtures
