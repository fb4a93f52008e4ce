#include "src/logic/LogicBoard.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/logic/BoardMask.h"
#include "src/logic/DebugLine.h"
#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {

namespace {

int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CheckedSize(int size) {
    if (size >= 1 && size <= BoardMask::kMaxSize) return size;
    engine::Log::Error(fmt::format("[LogicBoard] Unsupported board size {0}, using 8", size));
    return 8;
}

}  // namespace

LogicBoard::BudgetClock LogicBoard::_budgetClock = &SteadyNanos;

LogicBoard::LogicBoard(int size)
    : _boardSize(CheckedSize(size)), _hCounts(_boardSize), _vCounts(_boardSize) {
    int maxId = 0;
    for (const ShapeData& shape : ShapeDatas::Datas()) maxId = std::max(maxId, shape.shapeId);
    _fitTable.resize(maxId + 1);
    for (const ShapeData& shape : ShapeDatas::Datas()) {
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
        return;
    }
    _boardData = &board;
    _occupancy = BoardMask::Occupancy(board);
    _occupancyRows = BoardMask::Transpose(_occupancy);
    _fillCount = 2 * std::popcount(_occupancy);
    for (int i = 0; i < _boardSize; ++i) {
        _hCounts[i] = std::popcount(BoardMask::Line(_occupancyRows, i));
        _vCounts[i] = std::popcount(BoardMask::Line(_occupancy, i));
    }
}

void LogicBoard::CheckShapes(const std::vector<int>& shapes, std::vector<int>& canDrop,
                             std::vector<int>& cantDrop, const std::vector<int>* ignore) const {
    const int64_t start = _budgetClock();
    canDrop.clear();
    cantDrop.clear();
    const uint64_t free = ~_occupancy;
    int sinceClock = 0;
    for (int id : shapes) {
        if (id == 1) continue;
        if (ignore && std::find(ignore->begin(), ignore->end(), id) != ignore->end()) continue;
        if (static_cast<unsigned>(id) >= _fitTable.size() || !_fitTable[id].known) {
            engine::Log::Warning(fmt::format("[LogicBoard] Unknown shape id {0}", id));
            continue;
        }
        const FitEntry& entry = _fitTable[id];
        uint64_t fits = entry.anchors;
        for (int k = 0; k < entry.count; ++k) fits &= free >> entry.offsets[k];
        (fits != 0 ? canDrop : cantDrop).push_back(id);
        if (++sinceClock == kBudgetStride) {
            sinceClock = 0;
            if (_budgetClock() - start > kBudgetNanos) break;
        }
    }
    if (engine::Log::DebugEnabled()) DebugLine("UseTime:{0}", (_budgetClock() - start) / 1e6);
}

std::vector<EmptyArea> LogicBoard::AnalyzeBoardState() const {
    std::vector<EmptyArea> areas;
    Grid<uint8_t> visited(_boardSize);
    for (int y = 0; y < _boardSize; ++y)
        for (int x = 0; x < _boardSize; ++x)
            if ((_occupancy >> BoardMask::Bit(x, y) & 1) == 0 && !visited(x, y))
                areas.push_back(ScanEmptyArea(x, y, visited));
    return areas;
}

EmptyArea LogicBoard::ScanEmptyArea(int startX, int startY, Grid<uint8_t>& visited) const {
    EmptyArea area;
    if (startX < 0 || startY < 0 || startX >= _boardSize || startY >= _boardSize ||
        visited.size() != _boardSize)
        return area;
    const uint32_t line = BoardMask::LineBits(_boardSize);
    const uint32_t rowFree = ~BoardMask::Line(_occupancyRows, startY) & line;
    const uint32_t columnFree = ~BoardMask::Line(_occupancy, startX) & line;
    const int xe = startX + BoardMask::RunFrom(rowFree, startX + 1);
    const int ye = startY + BoardMask::RunFrom(columnFree, startY + 1);
    for (int x = startX; x <= xe; ++x) {
        const uint32_t free = ~BoardMask::Line(_occupancy, x) & line;
        for (int y = startY; y <= ye; ++y) {
            if ((free >> y & 1) == 0 || visited(x, y)) break;
            visited(x, y) = 1;
            area.AddPosition({x, y});
        }
    }
    return area;
}

void LogicBoard::SetBudgetClock(BudgetClock clock) {
    _budgetClock = clock ? clock : &SteadyNanos;
}

void LogicBoard::ResetStatics() {
    _budgetClock = &SteadyNanos;
}

}  // namespace Tile::Logic

TILEVO_REGISTER_RESET(Tile::Logic::LogicBoard);
