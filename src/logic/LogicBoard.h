#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "src/logic/BoardData.h"
#include "src/logic/EmptyArea.h"
#include "src/logic/Grid.h"

namespace Tile::Logic {

// The analysis model the generators consult before every offer. It reads a board it does not
// own; counts and masks hold from one UpdateData to the next.
class LogicBoard {
public:
    // Monotonic nanoseconds, for the classification budget.
    using BudgetClock = int64_t (*)();
    static constexpr int64_t kBudgetNanos = 10'000'000;
    // The budget clock is read at the start and once per this many classified ids: a reading
    // costs as much as classifying a dozen ids, and the catalogue fits in one stride.
    static constexpr int kBudgetStride = 64;
    // From this many ids on, one pass over the whole catalogue costs less than testing each.
    static constexpr int kOnePassIds = 12;

    explicit LogicBoard(int size = 8);
    virtual ~LogicBoard() = default;

    void UpdateData(const BoardData& board);

    int boardSize() const { return _boardSize; }
    int fillCount() const { return _fillCount; }
    const BoardData* boardData() const { return _boardData; }
    const std::vector<int>& hCounts() const { return _hCounts; }
    const std::vector<int>& vCounts() const { return _vCounts; }
    // Filled cells at the last UpdateData, by columns and by rows (BoardMask.h).
    uint64_t occupancy() const { return _occupancy; }
    uint64_t occupancyRows() const { return _occupancyRows; }

    // Sorts the ids into those that fit somewhere and those that fit nowhere. Id 1 and the ids
    // in ignore are skipped; past the time budget the remaining ids are left out of both.
    virtual void CheckShapes(const std::vector<int>& shapes, std::vector<int>& canDrop,
                             std::vector<int>& cantDrop, const std::vector<int>* ignore) const;
    virtual std::vector<EmptyArea> AnalyzeBoardState() const;
    // visited is a boardSize x boardSize grid of flags, updated by the call.
    EmptyArea ScanEmptyArea(int startX, int startY, Grid<uint8_t>& visited) const;

    static void SetBudgetClock(BudgetClock clock);
    // Off, every list is classified id by id, as on a processor without AVX2: for tests of
    // that path. On by default.
    static void SetOnePassAllowed(bool allowed);
    // The budget clock's reading, for reference models that keep the same budget.
    static int64_t BudgetNow() { return _budgetClock(); }
    static void ResetStatics();

private:
    // A catalogue shape as the classification needs it on this board: its corners inside the
    // board and its cell offsets, packed so one id costs one small read.
    struct FitEntry {
        uint64_t anchors = 0;
        uint8_t count = 0;
        bool known = false;
        std::array<uint8_t, 64> offsets{};
    };

    // Sorts the ids as CheckShapes says: tested(id) tells a catalogue id that is classified,
    // fits(id) whether it fits somewhere, and fours(...) may sort whole fours of tested ids at
    // once (CatalogueFit::SortFours), taking none when it cannot.
    template <class Tested, class Fits, class Fours>
    void Classify(const std::vector<int>& shapes, std::vector<int>& canDrop,
                  std::vector<int>& cantDrop, const std::vector<int>* ignore, Tested tested,
                  Fits fits, Fours fours) const;

    const BoardData* _boardData = nullptr;
    int _boardSize = 8;
    std::vector<int> _hCounts;
    std::vector<int> _vCounts;
    int _fillCount = 0;
    uint64_t _occupancy = 0;
    uint64_t _occupancyRows = 0;
    std::vector<FitEntry> _fitTable;       // by shape id
    const class CatalogueFit* _catalogue;  // one pass over every id, where the processor can

    static BudgetClock _budgetClock;
    static bool _onePassAllowed;
};

}  // namespace Tile::Logic
