/*
 * Builds boards, tests where shapes can be placed and converts boards to and from JSON. Placement
 * works on 64-bit masks: BoardMask turns the cells into an occupancy mask, and the shape supplies
 * what is compared with it. This needs a side of 1 to 8, which the constructor ensures by
 * substituting 8 and from_json by throwing.
 */
#include "src/logic/BoardData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonNumbers.h"
#include "src/logic/BoardMask.h"
#include "src/logic/ShapeData.h"

namespace Tile::Logic {

namespace {

int CheckedSize(int size) {
    if (size >= 1 && size <= BoardMask::kMaxSize) return size;
    engine::Log::Error(fmt::format("[BoardData] Unsupported board size {0}, using 8", size));
    return 8;
}

BoardData MakeFillFullData() {
    static constexpr uint8_t kRows[8][8] = {
        {3, 3, 3, 2, 2, 1, 1, 1}, {3, 3, 3, 2, 2, 2, 2, 1}, {3, 3, 3, 1, 5, 2, 2, 1},
        {2, 2, 7, 1, 5, 3, 3, 3}, {2, 2, 7, 1, 5, 6, 6, 6}, {2, 2, 7, 7, 7, 6, 2, 2},
        {1, 1, 1, 4, 4, 4, 2, 2}, {1, 1, 1, 4, 4, 4, 2, 2},
    };
    BoardData board(8);
    // The table is written row by row while the grid is addressed by column first, hence
    // kRows[y][x]: the 5 in the third row is cell (4, 2).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) board.Data(x, y) = kRows[y][x];
    return board;
}

}  // namespace

BoardData::BoardData(int size) : _boardSize(CheckedSize(size)) {
    Data = Grid<uint8_t>(_boardSize);
}

const BoardData& BoardData::fillFullData() {
    static const BoardData pattern = MakeFillFullData();
    return pattern;
}

void BoardData::Clear() {
    Data.Fill(0);
}

bool BoardData::CheckCanDrop(int x, int y, const ShapeData& shapeData) const {
    // Bounds come first because the shift below needs a valid bit index, and a shape hanging over
    // the bottom edge would slide into the next column's bits. On a board of 8, a shape 3 wide
    // passes at x = 5 and fails at x = 6.
    if (x < 0 || y < 0 || x + shapeData.sizeX > _boardSize || y + shapeData.sizeY > _boardSize)
        return false;
    // The shape's mask is relative to its own corner, so a shift by Bit(2, 3) = 19 moves it to
    // column 2, row 3.
    return (BoardMask::Occupancy(*this) & (shapeData.cellMask << BoardMask::Bit(x, y))) == 0;
}

bool BoardData::CheckCanDrop(const ShapeData& shapeData) const {
    return shapeData.FitAnchors(_boardSize, ~BoardMask::Occupancy(*this)) != 0;
}

void to_json(nlohmann::json& j, const BoardData& board) {
    const int n = board.boardSize();
    nlohmann::json columns = nlohmann::json::array();
    for (int x = 0; x < n; ++x) {
        nlohmann::json column = nlohmann::json::array();
        for (int y = 0; y < n; ++y) column.push_back(board.Data(x, y));
        columns.push_back(std::move(column));
    }
    j = nlohmann::json{{"Data", std::move(columns)}, {"boardSize", n}};
}

void from_json(const nlohmann::json& j, BoardData& board) {
    using nlohmann::json;
    const int n = engine::JsonInteger<int>(j.at("boardSize")).value_or(0);
    if (n < 1 || n > BoardMask::kMaxSize)
        throw json::other_error::create(501, fmt::format("board size {0} out of range", n), &j);
    const json& columns = j.at("Data");
    if (!columns.is_array() || static_cast<int>(columns.size()) != n)
        throw json::other_error::create(501, "board Data must hold boardSize columns", &j);
    // Filled aside and moved into board only at the end, so a bad cell that throws halfway leaves
    // the caller's board unchanged.
    BoardData result(n);
    for (int x = 0; x < n; ++x) {
        const json& column = columns[x];
        if (!column.is_array() || static_cast<int>(column.size()) != n)
            throw json::other_error::create(501, fmt::format("board column {0} malformed", x), &j);
        for (int y = 0; y < n; ++y) {
            // A value that yields no integer becomes -1 and fails the same range test as a real
            // negative one.
            const int v = engine::JsonInteger<int>(column[y]).value_or(-1);
            if (v < 0 || v > 255)
                throw json::other_error::create(
                    501,
                    fmt::format("board cell ({0}, {1}) value {2} out of range", x, y,
                                column[y].dump()),
                    &j);
            result.Data(x, y) = static_cast<uint8_t>(v);
        }
    }
    board = std::move(result);
}

}  // namespace Tile::Logic
