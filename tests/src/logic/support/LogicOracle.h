/*
 * Works out placements, line counts, empty areas and fill records by reading the board one cell at
 * a time, first as free functions and then behind two subclasses that override the production
 * virtuals. The board subclass forwards its current board to the free functions. The generator
 * subclass works on the rule's _tryDropData grid, where 0 means no trial mark: TryDrop writes
 * marks, ClearTryDrop erases them, and ComputeData and GetCantDropShape read them next to the
 * board cells.
 */
#pragma once

// Plain cell-by-cell versions of the board tests and the analysis, read straight off the board
// cells the way the rules describe them. Property tests and the benchmark compare the mask-based
// code against these.

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/logic/BoardData.h"
#include "src/logic/EmptyArea.h"
#include "src/logic/FillInfo.h"
#include "src/logic/Grid.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeData.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic::Oracle {

// Only cells the shape really has are compared, so a filled board cell under a hole of the shape's
// box does not matter. There is no bounds check: the caller must keep the whole box on the board.
inline bool CanDropAt(const BoardData& board, int x, int y, const ShapeData& shape) {
    for (int j = 0; j < shape.sizeY; ++j)
        for (int i = 0; i < shape.sizeX; ++i)
            if (shape.HaveData(i, j) && board.Data(x + i, y + j) != 0) return false;
    return true;
}

// The last origin tried is n minus the shape's size, inclusive: on a board of 8 a shape 3 wide is
// tried at x 0 to 5. That keeps CanDropAt inside the board.
inline bool CanDrop(const BoardData& board, const ShapeData& shape) {
    const int n = board.boardSize();
    if (shape.sizeX > n || shape.sizeY > n) return false;
    for (int y = 0; y <= n - shape.sizeY; ++y)
        for (int x = 0; x <= n - shape.sizeX; ++x)
            if (CanDropAt(board, x, y, shape)) return true;
    return false;
}

inline void CheckShapes(const BoardData& board, const std::vector<int>& shapes,
                        std::vector<int>& canDrop, std::vector<int>& cantDrop,
                        const std::vector<int>* ignore) {
    // The model's budget clock, so a test that freezes it freezes both.
    const int64_t start = LogicBoard::BudgetNow();
    // Both outputs start empty on each call, so neither may be the same vector as shapes.
    canDrop.clear();
    cantDrop.clear();
    for (int id : shapes) {
        // Id 1, ignored ids and ids without shape data land in neither list.
        if (id == 1) continue;
        if (ignore && std::find(ignore->begin(), ignore->end(), id) != ignore->end()) continue;
        const ShapeData* shape = ShapeDatas::Get(id);
        if (!shape) continue;
        (CanDrop(board, *shape) ? canDrop : cantDrop).push_back(id);
        // The budget is checked after a shape is classified, so the first valid one gets a result
        // even when time is already up. Ids after the break appear in neither list.
        if (LogicBoard::BudgetNow() - start > LogicBoard::kBudgetNanos) break;
    }
    const double ms = static_cast<double>(LogicBoard::BudgetNow() - start) / 1e6;
    if (engine::Log::DebugEnabled()) engine::Log::Debug(fmt::format("UseTime:{0}", ms));
}

// h is indexed by row and v by column. fillCount grows in both passes of Count, so each filled
// cell adds two: three filled cells give 6.
struct Counts {
    std::vector<int> h;
    std::vector<int> v;
    int fillCount = 0;
};

inline Counts Count(const BoardData& board) {
    const int n = board.boardSize();
    Counts c{std::vector<int>(n), std::vector<int>(n), 0};
    for (int i = 0; i < n; ++i) {
        for (int x = 0; x < n; ++x)
            if (board.Data(x, i) != 0) ++c.h[i], ++c.fillCount;
        for (int y = 0; y < n; ++y)
            if (board.Data(i, y) != 0) ++c.v[i], ++c.fillCount;
    }
    return c;
}

// The start row fixes how far right the area may reach and the start column how far down. Each
// column is then walked down until a filled or visited cell, which ends that column only, so the
// area can be ragged. From (0,0) with reach x 2 and y 1 and only (1,1) filled, it takes (0,0),
// (0,1), (1,0), (2,0) and (2,1).
inline EmptyArea ScanEmptyArea(const BoardData& board, int startX, int startY,
                               Grid<uint8_t>& visited) {
    const int n = board.boardSize();
    int xe = startX;
    while (xe + 1 < n && board.Data(xe + 1, startY) == 0) ++xe;
    int ye = startY;
    while (ye + 1 < n && board.Data(startX, ye + 1) == 0) ++ye;
    EmptyArea area;
    for (int x = startX; x <= xe; ++x)
        for (int y = startY; y <= ye; ++y) {
            if (board.Data(x, y) != 0 || visited(x, y)) break;
            visited(x, y) = 1;
            area.AddPosition({x, y});
        }
    return area;
}

// Starts are taken row by row, and each start cell is marked at once, so every empty cell ends up
// in exactly one area. One connected region may be split into several.
inline std::vector<EmptyArea> AnalyzeBoardState(const BoardData& board) {
    const int n = board.boardSize();
    Grid<uint8_t> visited(n);
    std::vector<EmptyArea> areas;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (board.Data(x, y) == 0 && !visited(x, y))
                areas.push_back(ScanEmptyArea(board, x, y, visited));
    return areas;
}

// Three entries go through fixed pairwise swaps, which can reorder ties: P, Q, R with P and Q
// equal and R sorting first becomes R, Q, P, where a stable sort would give R, P, Q.
inline void SortFillInfos(std::vector<FillInfo>& infos) {
    if (infos.size() == 3) {
        for (auto [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
            if (FillInfo::Comparison(infos[i], infos[j]) > 0) std::swap(infos[i], infos[j]);
        return;
    }
    std::stable_sort(infos.begin(), infos.end(),
                     [](const FillInfo& a, const FillInfo& b) { return a.weight > b.weight; });
}

// A record holds the line's direction, its first open cell, the number of cells empty on the board
// and the length of the first open run. With n 8, cells 0, 1 and 4 of a row filled and limitVal 3,
// that is start 2, 5 missing, run 2. Trial marks shorten the run but not the missing count, and a
// line with no open cell gives no record.
inline std::vector<FillInfo> ComputeData(const BoardData& board, const Grid<int>& tryDrop,
                                         const Counts& counts, int limitVal, bool fill) {
    const int n = board.boardSize();
    const auto open = [&](int x, int y) { return board.Data(x, y) == 0 && tryDrop(x, y) < 1; };
    std::vector<FillInfo> infos;
    for (int i = 0; i < n; ++i) {
        if (counts.h[i] >= limitVal) {
            int x = 0;
            while (x < n && !open(x, i)) ++x;
            if (x < n) {
                int run = 0;
                while (x + run < n && open(x + run, i)) ++run;
                infos.push_back({true, {x, i}, n - counts.h[i], run});
            }
        }
        if (counts.v[i] >= limitVal) {
            int y = 0;
            while (y < n && !open(i, y)) ++y;
            if (y < n) {
                int run = 0;
                while (y + run < n && open(i, y + run)) ++run;
                infos.push_back({false, {i, y}, n - counts.v[i], run});
            }
        }
    }
    // Weights must be set before sorting, since the sort reads them.
    for (FillInfo& info : infos) info.ComputeWeight(fill);
    SortFillInfos(infos);
    return infos;
}

// A board model whose classification and analysis read the cells one by one.
class OracleLogicBoard : public LogicBoard {
public:
    using LogicBoard::LogicBoard;

    void CheckShapes(const std::vector<int>& shapes, std::vector<int>& canDrop,
                     std::vector<int>& cantDrop, const std::vector<int>* ignore) const override {
        Oracle::CheckShapes(*boardData(), shapes, canDrop, cantDrop, ignore);
    }
    std::vector<EmptyArea> AnalyzeBoardState() const override {
        return Oracle::AnalyzeBoardState(*boardData());
    }
};

// A generator whose trial placements, line records and dead-shape search go cell by cell.
template <typename Rule>
class OracleRule : public Rule {
public:
    using Rule::Rule;

    // Marks are written while cells are still being checked, so a failure halfway leaves the
    // earlier cells marked; TryDropOrRelease cleans that up. With id 0 the writes are zeros over
    // zeros, which makes the call a pure test. pos must not be negative.
    bool TryDrop(CellPos pos, const ShapeData& shape, int tryDropId) override {
        const BoardData& board = *this->_logicBoard.boardData();
        const int n = this->boardSize();
        if (pos.x + shape.sizeX > n || pos.y + shape.sizeY > n) return false;
        for (int y = 0; y < shape.sizeY; ++y)
            for (int x = 0; x < shape.sizeX; ++x) {
                if (!shape.HaveData(x, y)) continue;
                const int tx = pos.x + x;
                const int ty = pos.y + y;
                if (board.Data(tx, ty) != 0) return false;
                if (this->_tryDropData(tx, ty) != 0) return false;
                this->_tryDropData(tx, ty) = tryDropId;
            }
        return true;
    }

    // A null shape counts as a failure. Releasing removes every mark with this id, including those
    // of an earlier successful drop.
    bool TryDropOrRelease(CellPos pos, const ShapeData* shape, int tryDropId) override {
        if (shape && TryDrop(pos, *shape, tryDropId)) return true;
        ClearTryDrop(tryDropId);
        return false;
    }

    // Id 0 wipes the whole grid instead of one id's marks.
    void ClearTryDrop(int tryDropId) override {
        const int n = this->boardSize();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (tryDropId == 0 || this->_tryDropData(x, y) == tryDropId)
                    this->_tryDropData(x, y) = 0;
    }

    // fill needs a score strictly below _limitScore1 and a fill count not above the setting. The
    // previous records are replaced, not extended.
    void ComputeData(int score, int limitVal) override {
        const BoardData& board = *this->_logicBoard.boardData();
        const bool fill = score < this->_limitScore1 &&
                          this->_logicBoard.fillCount() <= this->_inputs.settings.weightFillVal();
        this->_lstFillInfo =
            Oracle::ComputeData(board, this->_tryDropData, Count(board), limitVal, fill);
    }

    // Returns the first id, in shuffled order, that fits at none of the open cells, or 0 if there
    // is none. The caller's vector stays shuffled.
    int GetCantDropShape(std::vector<int>& shapes) override {
        const BoardData& board = *this->_logicBoard.boardData();
        const int n = this->boardSize();
        std::vector<CellPos> cells;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (board.Data(x, y) == 0 && this->_tryDropData(x, y) < 1) cells.push_back({x, y});
        engine::Random shuffler;
        // Swapping a random entry to the end of a shrinking range shuffles in place; three shapes
        // take two draws, from ranges of 3 and then 2.
        for (int count = static_cast<int>(shapes.size()); count >= 2; --count) {
            const int k = shuffler.Range(0, count);
            std::swap(shapes[k], shapes[count - 1]);
        }
        for (int id : shapes) {
            const ShapeData* shape = ShapeDatas::Get(id);
            if (!shape) continue;
            bool fitsSomewhere = false;
            // Open cells serve as the origin of the shape's box. Id 0 keeps these probes from
            // leaving marks behind.
            for (CellPos cell : cells)
                if (TryDrop(cell, *shape, 0)) {
                    fitsSomewhere = true;
                    break;
                }
            if (!fitsSomewhere) return id;
        }
        return 0;
    }
};

}  // namespace Tile::Logic::Oracle
