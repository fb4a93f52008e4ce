/*
 * Keeps bit masks and line counts of a board's filled cells and answers from them which shapes
 * still fit and how the empty cells group into areas. The constructor builds a per-id fit table
 * for one board size, and UpdateData then takes a snapshot that the const queries read, so it has
 * to run again after the board changes. CheckShapes picks between a single pass over the catalogue
 * and a test per id, and both routes feed Classify, which splits the ids and enforces the time
 * budget. AnalyzeBoardState covers the empty cells by repeated calls to ScanEmptyArea.
 */
#include "src/logic/LogicBoard.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/logic/BoardMask.h"
#include "src/logic/CatalogueFit.h"
#include "src/logic/DebugLine.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

namespace {

// The steady clock does not jump when the system time is changed, which matters because the budget
// is a difference of two readings.
int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CheckedBoardSize(int size) {
    if (size >= 1 && size <= BoardMask::kMaxSize) return size;
    engine::Log::Error(fmt::format("[LogicBoard] Unsupported board size {0}, using 8", size));
    return 8;
}

template <size_t N>
void AppendFirst(std::vector<int>& out, const std::array<int, N>& from, int count) {
    out.insert(out.end(), from.begin(), from.begin() + count);
}

}  // namespace

// Both are shared by every board on every thread without synchronisation, so change them only
// while no thread is classifying.
LogicBoard::BudgetClock LogicBoard::_budgetClock = &SteadyNanos;
bool LogicBoard::_onePassAllowed = true;

LogicBoard::LogicBoard(int size)
    : _boardSize(CheckedBoardSize(size)),
      _hCounts(_boardSize),
      _vCounts(_boardSize),
      _catalogue(&CatalogueFit::For(_boardSize)) {
    // Starting at 0 gives the table at least one entry even for an empty catalogue.
    int maxId = 0;
    for (const ShapeData& shape : ShapeDatas::Datas()) maxId = std::max(maxId, shape.shapeId);
    _fitTable.resize(maxId + 1);
    for (const ShapeData& shape : ShapeDatas::Datas()) {
        // A negative id would index before the start of the table.
        if (shape.shapeId < 0) continue;
        FitEntry& entry = _fitTable[shape.shapeId];
        if (entry.known) continue;  // the first record of an id answers
        entry.known = true;
        entry.anchors = BoardMask::Anchors(_boardSize, shape.sizeX, shape.sizeY);
        entry.count = static_cast<uint8_t>(shape.cellOffsets.size());
        std::copy(shape.cellOffsets.begin(), shape.cellOffsets.end(), entry.offsets.begin());
    }
}

void LogicBoard::UpdateData(const BoardData& board) {
    if (board.boardSize() != _boardSize) {
        engine::Log::Error(
            fmt::format("[LogicBoard] Board of size {0} given to a model of size {1}",
                        board.boardSize(), _boardSize));
        // The previous board, masks and counts all stay in force after a size mismatch.
        return;
    }
    // Only the pointer is kept, so the board must outlive its use through boardData(); the masks
    // below are copies.
    _boardData = &board;
    _occupancy = BoardMask::Occupancy(board);
    _occupancyRows = BoardMask::Transpose(_occupancy);
    // Each filled cell counts once for its row and once for its column, so 10 filled cells give
    // 20, the sum of both count lists.
    _fillCount = 2 * std::popcount(_occupancy);
    for (int i = 0; i < _boardSize; ++i) {
        _hCounts[i] = std::popcount(BoardMask::Line(_occupancyRows, i));
        _vCounts[i] = std::popcount(BoardMask::Line(_occupancy, i));
    }
}

void LogicBoard::CheckShapes(const std::vector<int>& shapes, std::vector<int>& canDrop,
                             std::vector<int>& cantDrop, const std::vector<int>* ignore) const {
    const uint64_t free = ~_occupancy;
    // A long list is answered from one pass over the whole catalogue; a short one id by id.
    if (_onePassAllowed && _catalogue->available() &&
        shapes.size() >= static_cast<size_t>(kOnePassIds)) {
        const uint64_t fitting = _catalogue->Fits(free);
        const uint64_t tested = _catalogue->ids() & ~(1ull << 1);
        // The unsigned cast turns a negative id into a huge value, so one comparison rejects both
        // ends and keeps the shift below 64.
        Classify(
            shapes, canDrop, cantDrop, ignore,
            [tested](int id) { return static_cast<unsigned>(id) < 64u && (tested >> id & 1); },
            [fitting](int id) { return (fitting >> id & 1) != 0; },
            [tested, fitting, ignore](const int* ids, size_t count, size_t groups, int* can,
                                      int& canCount, int* cant, int& cantCount) -> size_t {
                // SortFours knows nothing of the ignore list, so with one present every id takes
                // the single path.
                if (ignore) return 0;
                return CatalogueFit::SortFours(ids, count, groups, tested, fitting, can, canCount,
                                               cant, cantCount);
            });
        return;
    }
    const FitEntry* const table = _fitTable.data();
    const size_t tableSize = _fitTable.size();
    Classify(
        shapes, canDrop, cantDrop, ignore,
        [table, tableSize](int id) {
            // A negative id becomes a huge size_t and fails the size test before the table is
            // read.
            return id != 1 && static_cast<size_t>(id) < tableSize && table[id].known;
        },
        [table, free](int id) {
            const FitEntry& entry = table[id];
            // Bit c survives only if cell c + offset is free for every offset. With offsets 0 and
            // 1 and free cells 0110, the masks 0110 and 0011 leave 0010: the shape fits at corner
            // 1, on cells 1 and 2.
            uint64_t fits = entry.anchors;
            for (int k = 0; k < entry.count; ++k) fits &= free >> entry.offsets[k];
            return fits != 0;
        },
        [](const int*, size_t, size_t, int*, int&, int*, int&) -> size_t { return 0; });
}

// Neither output may be the same vector as shapes or ignore, since both outputs are cleared before
// the ids are read.
template <class Tested, class Fits, class Fours>
void LogicBoard::Classify(const std::vector<int>& shapes, std::vector<int>& canDrop,
                          std::vector<int>& cantDrop, const std::vector<int>* ignore, Tested tested,
                          Fits fits, Fours fours) const {
    // A list no longer than one stride never reaches a reading, so only the debug line would
    // use the start: a clock read costs a third of classifying the whole catalogue.
    const bool debug = engine::Log::DebugEnabled();
    const int64_t start =
        (debug || shapes.size() > static_cast<size_t>(kBudgetStride)) ? _budgetClock() : 0;
    canDrop.clear();
    cantDrop.clear();
    // One stride's verdicts gather in local arrays with counters in registers: pushing onto the
    // output vectors id by id chained every id on the store of the vector's end before it. Four
    // spare places take the whole stores of fours.
    std::array<int, kBudgetStride + 4> can;
    std::array<int, kBudgetStride + 4> cant;
    int canCount = 0;
    int cantCount = 0;
    const int* const ids = shapes.data();
    const size_t count = shapes.size();
    // Ends a stride: true when the budget is spent.
    const auto strideDone = [&] {
        // Only classified ids count towards a stride; skipped ones do not. The verdicts are
        // appended before the clock is read, so a stride that overruns the budget still reaches
        // the outputs.
        if (canCount + cantCount < kBudgetStride) return false;
        AppendFirst(canDrop, can, canCount);
        AppendFirst(cantDrop, cant, cantCount);
        // Zeroed counts also make the final appends after the loop add nothing twice.
        canCount = cantCount = 0;
        return _budgetClock() - start > kBudgetNanos;
    };
    for (size_t i = 0; i < count;) {
        // Whole fours while they stay inside the stride, then one id the long way.
        const size_t room = static_cast<size_t>(kBudgetStride - canCount - cantCount) / 4;
        // With 61 ids classified, room is 3 / 4 = 0, so the last three go singly and the stride
        // ends at exactly 64. Taking none falls through to the single path, which always advances
        // i.
        if (const size_t taken =
                fours(ids + i, count - i, room, can.data(), canCount, cant.data(), cantCount)) {
            i += taken;
            if (strideDone()) break;
            continue;
        }
        const int id = ids[i++];
        const bool ignored =
            ignore && std::find(ignore->begin(), ignore->end(), id) != ignore->end();
        if (!tested(id)) [[unlikely]] {
            // Id 1 and ignored ids are skipped quietly; any other is not in the catalogue.
            if (id != 1 && !ignored)
                engine::Log::Warning(fmt::format("[LogicBoard] Unknown shape id {0}", id));
            continue;
        }
        if (ignored) continue;
        const bool fit = fits(id);
        // The id is written to both lists and only one count advances, which avoids a branch on
        // the verdict. The copy in the other list sits past its count, where the next write
        // replaces it or AppendFirst leaves it behind.
        can[canCount] = id;
        cant[cantCount] = id;
        canCount += fit;
        cantCount += !fit;
        if (strideDone()) break;
    }
    // Delivers the last, partly filled stride.
    AppendFirst(canDrop, can, canCount);
    AppendFirst(cantDrop, cant, cantCount);
    if (debug) DebugLine("UseTime:{0}", (_budgetClock() - start) / 1e6);
}

// Scans row by row from the top. ScanEmptyArea marks at least its start cell, so every empty cell
// ends up in exactly one area.
std::vector<EmptyArea> LogicBoard::AnalyzeBoardState() const {
    std::vector<EmptyArea> areas;
    Grid<uint8_t> visited(_boardSize);
    for (int y = 0; y < _boardSize; ++y)
        for (int x = 0; x < _boardSize; ++x)
            if ((_occupancy >> BoardMask::Bit(x, y) & 1) == 0 && !visited(x, y))
                areas.push_back(ScanEmptyArea(x, y, visited));
    return areas;
}

// Not a flood fill: the free runs to the right and down from the start bound a rectangle, and each
// of its columns is taken from startY down to its first blocked cell. A start outside the board or
// a grid of another size gives an area without positions.
EmptyArea LogicBoard::ScanEmptyArea(int startX, int startY, Grid<uint8_t>& visited) const {
    EmptyArea area;
    if (startX < 0 || startY < 0 || startX >= _boardSize || startY >= _boardSize ||
        visited.size() != _boardSize)
        return area;
    const uint32_t line = BoardMask::LineBits(_boardSize);
    // The complement also sets the bits above the board size; the line mask removes them.
    const uint32_t rowFree = ~BoardMask::Line(_occupancyRows, startY) & line;
    const uint32_t columnFree = ~BoardMask::Line(_occupancy, startX) & line;
    // From column 2, with 3 and 4 free and 5 filled, the run is 2 and xe is 4.
    const int xe = startX + BoardMask::RunFrom(rowFree, startX + 1);
    const int ye = startY + BoardMask::RunFrom(columnFree, startY + 1);
    for (int x = startX; x <= xe; ++x) {
        const uint32_t free = ~BoardMask::Line(_occupancy, x) & line;
        for (int y = startY; y <= ye; ++y) {
            // Ends this column only; the columns to its right are still scanned, and free cells
            // below the block are left for a later area.
            if ((free >> y & 1) == 0 || visited(x, y)) break;
            visited(x, y) = 1;
            area.AddPosition({x, y});
        }
    }
    return area;
}

// Null restores the steady clock, so the pointer can be called without a check.
void LogicBoard::SetBudgetClock(BudgetClock clock) {
    _budgetClock = clock ? clock : &SteadyNanos;
}

void LogicBoard::SetOnePassAllowed(bool allowed) {
    _onePassAllowed = allowed;
}

void LogicBoard::ResetStatics() {
    _budgetClock = &SteadyNanos;
    _onePassAllowed = true;
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::LogicBoard);
