#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/logic/ShapeData.h"

namespace Tile::Logic {

// Which shapes of the catalogue fit somewhere on a board, all in one pass: bit `id` of the
// answer is set when shape `id` fits. Four shapes go at once, each lane shifting the free mask
// by its own cell offsets, where the processor has per-lane shifts (AVX2). Without them, with
// ids past 63 or with a shape of no cells, there is no pass and callers test shape by shape.
class CatalogueFit {
public:
    static constexpr int kMaxIds = 64;

    CatalogueFit(const std::vector<ShapeData>& shapes, int boardSize);
    CatalogueFit(const CatalogueFit&) = delete;
    CatalogueFit& operator=(const CatalogueFit&) = delete;

    bool available() const { return _available; }
    // Bit `id` set for every id the catalogue has.
    uint64_t ids() const { return _ids; }
    // free: the board's free cells, by columns (BoardMask.h).
    uint64_t Fits(uint64_t free) const;

    // Only where available(). Sorts ids four at a time by the bits of fits (a Fits answer) onto can
    // or cant, while all four are among tested and at most `groups` fours: the ids taken, a
    // multiple of four. Each store writes four values, so both lists need three spare places past
    // their counts.
    static size_t SortFours(const int* ids, size_t count, size_t groups, uint64_t tested,
                            uint64_t fits, int* can, int& canCount, int* cant, int& cantCount);

    // Built once per board size from the built-in catalogue, which never changes.
    static const CatalogueFit& For(int boardSize);

private:
    static constexpr int kLanes = 4;
    static constexpr int kGroups = kMaxIds / kLanes;

    // By id, four to a group: the corners that keep each box inside (none for a missing id).
    alignas(32) std::array<uint64_t, kMaxIds> _anchors{};
    // Per group, its slots of kLanes cell offsets, one per lane, in _offsets.
    std::array<const uint64_t*, kGroups> _cells{};
    std::array<uint32_t, kGroups> _slots{};
    size_t _groups = 0;
    std::vector<uint64_t> _offsets;
    uint64_t _ids = 0;
    bool _available = false;
};

}  // namespace Tile::Logic
