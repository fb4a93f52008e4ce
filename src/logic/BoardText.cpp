/*
 * Maps cell values to characters and back by range tests. The two functions agree on each value
 * that has a character of its own, such as 103 and 'C', while '?' and '0' read back as no value.
 */
#include "src/logic/BoardText.h"

namespace Tile::Logic {

namespace {
constexpr uint8_t kFirstItemId = 101;
}

char CellChar(uint8_t value) {
    if (value == 0) return '.';
    if (value <= 9) return static_cast<char>('0' + value);
    if (value >= kFirstItemId && value < kFirstItemId + 26)
        return static_cast<char>('A' + (value - kFirstItemId));
    return '?';
}

std::optional<uint8_t> CellValue(char c) {
    if (c == '.') return uint8_t{0};
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(kFirstItemId + (c - 'A'));
    return std::nullopt;
}

}  // namespace Tile::Logic
