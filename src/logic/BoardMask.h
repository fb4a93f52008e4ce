#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace Tile::Logic {

class BoardData;

// Boards as 64-bit masks. Two layouts: by columns (bit x * 8 + y, so column x is byte x) and by
// rows (bit y * 8 + x, so row y is byte y). Boards up to 8 cells a side fit.
namespace BoardMask {

inline constexpr int kMaxSize = 8;

inline int Bit(int x, int y) {
    return x * 8 + y;
}

// Filled cells of the board, by columns.
uint64_t Occupancy(const BoardData& board);

// Swaps the two layouts (an 8 x 8 bit-matrix transpose).
constexpr uint64_t Transpose(uint64_t m) {
    uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
    m ^= t ^ (t << 7);
    t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
    m ^= t ^ (t << 14);
    t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
    m ^= t ^ (t << 28);
    return m;
}

// The low n bits of a byte-wide line.
constexpr uint32_t LineBits(int n) {
    return (1u << n) - 1u;
}

// Byte i of a mask.
constexpr uint32_t Line(uint64_t m, int i) {
    return static_cast<uint32_t>(m >> (i * 8)) & 0xFFu;
}

namespace detail {

using AnchorTable = std::array<std::array<std::array<uint64_t, 9>, 9>, 9>;

constexpr AnchorTable MakeAnchorTable() {
    AnchorTable table{};
    for (int n = 1; n <= kMaxSize; ++n)
        for (int sx = 1; sx <= n; ++sx)
            for (int sy = 1; sy <= n; ++sy) {
                uint64_t m = 0;
                for (int x = 0; x + sx <= n; ++x)
                    for (int y = 0; y + sy <= n; ++y) m |= 1ull << (x * 8 + y);
                table[n][sx][sy] = m;
            }
    return table;
}

inline constexpr AnchorTable kAnchors = MakeAnchorTable();

}  // namespace detail

// Top-left corners at which a box of sizeX x sizeY stays inside a board of the given size, by
// columns; 0 when the box is larger than the board.
inline uint64_t Anchors(int boardSize, int sizeX, int sizeY) {
    if (static_cast<unsigned>(boardSize) > kMaxSize || static_cast<unsigned>(sizeX) > 8u ||
        static_cast<unsigned>(sizeY) > 8u)
        return 0;
    return detail::kAnchors[boardSize][sizeX][sizeY];
}

// Length of the run of set bits of a line that starts at bit `from`.
constexpr int RunFrom(uint32_t line, int from) {
    return std::countr_one(line >> from);
}

}  // namespace BoardMask

}  // namespace Tile::Logic
