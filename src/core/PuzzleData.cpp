/*
 * Stores a puzzle picture as a flat byte grid, answers cell and outline queries, and converts it
 * to and from JSON. Both loaders go through CipherResource. from_json makes its checks before it
 * writes to the target, so a rejected record leaves that target as it was.
 */
#include "src/core/PuzzleData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "src/persistence/Base64.h"
#include "src/persistence/CipherResource.h"

namespace Tile {

void PuzzleData::SetSize(int x, int y) {
    // Negative sizes become 0, as a negative int cast to size_t would ask for a huge array.
    sizeX = std::max(x, 0);
    sizeY = std::max(y, 0);
    data.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY), 0);
}

uint8_t PuzzleData::GetData(int x, int y) const {
    if (x < 0 || y < 0 || x >= sizeX || y >= sizeY) return 0;
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * sizeX;
    // The fields are public and can disagree, so the index is checked against the real array too.
    return index < data.size() ? data[index] : 0;
}

// A side is outlined at the picture's edge or next to an empty cell. In a 2 x 2 picture, cell (0,
// 0) with only its right neighbour filled gives 1 + 2 + 8 = 11. The cell's own value is not looked
// at.
int PuzzleData::GetOutlineFlag(int x, int y) const {
    int flag = 0;
    if (x == 0 || GetData(x - 1, y) == 0) flag += kLeft;
    if (y == 0 || GetData(x, y - 1) == 0) flag += kTop;
    if (x + 1 == sizeX || GetData(x + 1, y) == 0) flag += kRight;
    if (y + 1 == sizeY || GetData(x, y + 1) == 0) flag += kBottom;
    return flag;
}

int PuzzleData::PieceCount() const {
    return static_cast<int>(std::count_if(data.begin(), data.end(), [](uint8_t d) { return d; }));
}

PuzzleData PuzzleData::LoadFromResoure(std::string_view resName) {
    return FrameWork::CipherResource::Load<PuzzleData>("Puzzle/" + std::string(resName));
}

PuzzleData PuzzleData::LoadFormEncryptStr(std::string_view encryptStr) {
    return FrameWork::CipherResource::Decode<PuzzleData>(encryptStr, "puzzle text");
}

void to_json(nlohmann::json& j, const PuzzleData& v) {
    const std::string bytes(v.data.begin(), v.data.end());
    j = nlohmann::json{
        {"sizeX", v.sizeX}, {"sizeY", v.sizeY}, {"data", FrameWork::Base64::Encode(bytes)}};
}

void from_json(const nlohmann::json& j, PuzzleData& v) {
    const int x = j.at("sizeX").get<int>();
    const int y = j.at("sizeY").get<int>();
    if (x < 1 || y < 1) throw std::invalid_argument(fmt::format("puzzle size {0} x {1}", x, y));
    auto bytes = FrameWork::Base64::Decode(j.at("data").get<std::string>());
    if (!bytes) throw std::invalid_argument("puzzle data is not Base64");
    // A 4 x 3 puzzle needs exactly 12 bytes.
    if (bytes->size() != static_cast<size_t>(x) * static_cast<size_t>(y))
        throw std::invalid_argument(
            fmt::format("puzzle data holds {0} cells, not {1} x {2}", bytes->size(), x, y));
    v.sizeX = x;
    v.sizeY = y;
    v.data.assign(bytes->begin(), bytes->end());
}

}  // namespace Tile
