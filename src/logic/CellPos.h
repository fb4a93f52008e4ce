#pragma once

#include <string>

#include <fmt/format.h>

namespace Tile::Logic {

// A board cell: x is the column from the left, y the row from the top.
struct CellPos {
    int x = 0;
    int y = 0;

    friend bool operator==(const CellPos&, const CellPos&) = default;
    std::string ToString() const { return fmt::format("({0}, {1})", x, y); }
};

}  // namespace Tile::Logic
