#pragma once

#include <string>

#include "src/logic/CellPos.h"

namespace Tile::Logic {

// A nearly complete row or column that the generator may try to complete.
struct FillInfo {
    bool isH = false;
    CellPos startPos;
    int space = 0;
    int serialSpace = 0;
    int weight = 0;

    // fill favours long runs; otherwise short runs come first.
    void ComputeWeight(bool fill);
    // Highest weight first: -1 when a is heavier, 1 when lighter, 0 when equal.
    static int Comparison(const FillInfo& a, const FillInfo& b);
    std::string ToString() const;

    friend bool operator==(const FillInfo&, const FillInfo&) = default;
};

}  // namespace Tile::Logic
