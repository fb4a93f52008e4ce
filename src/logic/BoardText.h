#pragma once

#include <cstdint>
#include <optional>

namespace Tile::Logic {

// Board cells as people write them in scripts and level maps: '.' empty, '1'..'9' colours,
// 'A'..'Z' items 101..126. Values without a letter are written as '?'.
char CellChar(uint8_t value);
std::optional<uint8_t> CellValue(char c);

}  // namespace Tile::Logic
