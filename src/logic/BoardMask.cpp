/*
 * Turns the cell bytes of a board into a mask with one bit per filled cell. A board of full size
 * is read one column of eight bytes at a time; smaller boards go cell by cell, because their
 * columns lie n bytes apart rather than eight.
 */
#include "src/logic/BoardMask.h"

#include <cstring>

#include "src/logic/BoardData.h"

namespace Tile::Logic::BoardMask {

namespace {

// One bit per byte of w, set where the byte is non-zero; byte k gives bit k.
inline uint32_t NonZeroBytes(uint64_t w) {
    // Adding 0x7F to the low seven bits of a byte carries into its top bit unless they are all
    // zero, and the OR with w covers a byte whose only set bit is the top one. No carry leaves its
    // byte.
    const uint64_t high =
        (((w & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | w) & 0x8080808080808080ull;
    // The multiply moves the flag at bit 8k to bit 56 + k, so the top byte holds all eight flags.
    return static_cast<uint32_t>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

}  // namespace

uint64_t Occupancy(const BoardData& board) {
    const int n = board.boardSize();
    const uint8_t* cells = board.Data.data();
    uint64_t occupied = 0;
    if (n == kMaxSize) {
        for (int x = 0; x < kMaxSize; ++x) {
            uint64_t column;
            std::memcpy(&column, cells + x * kMaxSize, sizeof column);
            if constexpr (std::endian::native == std::endian::big)
                column = __builtin_bswap64(column);
            occupied |= static_cast<uint64_t>(NonZeroBytes(column)) << (x * 8);
        }
        return occupied;
    }
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (cells[x * n + y] != 0) occupied |= 1ull << Bit(x, y);
    return occupied;
}

}  // namespace Tile::Logic::BoardMask
