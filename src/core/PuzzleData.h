#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tile {

// The picture of one journey: a byte per cell, 0 = no piece, otherwise a colour-box id. The
// non-zero cells in index order are the pieces, piece n belonging to level n.
class PuzzleData {
public:
    // Outline sides of a cell: left, top, right, bottom (y grows downward).
    static constexpr int kLeft = 1;
    static constexpr int kTop = 2;
    static constexpr int kRight = 4;
    static constexpr int kBottom = 8;

    PuzzleData() = default;
    PuzzleData(int sizeX, int sizeY) { SetSize(sizeX, sizeY); }

    int sizeX = 0;
    int sizeY = 0;
    // Cell (x, y) at x + y * sizeX.
    std::vector<uint8_t> data;

    void SetSize(int x, int y);
    // 0 outside the picture.
    uint8_t GetData(int x, int y) const;
    int GetOutlineFlag(int x, int y) const;
    // The number of pieces (non-zero cells).
    int PieceCount() const;
    // A puzzle that failed to load has no cells.
    bool empty() const { return data.empty(); }

    // "Puzzle/" + resName, enciphered. A missing or broken resource gets one error line naming
    // it and gives an empty puzzle, which the screens show as locked.
    static PuzzleData LoadFromResoure(std::string_view resName);
    static PuzzleData LoadFormEncryptStr(std::string_view encryptStr);
};

// "data" is the byte array as Base64 text; a size that disagrees with the bytes throws.
void to_json(nlohmann::json& j, const PuzzleData& v);
void from_json(const nlohmann::json& j, PuzzleData& v);

}  // namespace Tile
