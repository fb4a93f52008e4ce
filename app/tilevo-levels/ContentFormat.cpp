/*
 * Turns the authoring form of levels and pictures into the resource form, and number maps back
 * into text rows or a bit mask. Compile picks the path: an object with Rows becomes a picture, an
 * object with a Levels array is compiled level by level, and other content is returned as it came.
 * Problems go into the caller's list while work goes on where it can, so the returned JSON is fit
 * for use only if nothing was added to that list.
 */
#include "app/tilevo-levels/ContentFormat.h"

#include <fmt/format.h>

#include "src/logic/BoardText.h"
#include "src/persistence/Base64.h"

namespace LevelTool {

using nlohmann::json;

namespace {

json CompileMap(const json& rows, const std::string& where, std::vector<std::string>& problems) {
    if (!rows.is_array() || rows.size() != kBoardSize) {
        problems.push_back(where + " does not hold 8 row strings");
        return rows;
    }
    json map = json::array();
    for (int y = 0; y < kBoardSize; ++y) {
        const json& row = rows[static_cast<size_t>(y)];
        if (!row.is_string() || row.get<std::string>().size() != kBoardSize) {
            problems.push_back(fmt::format("{0} row {1} is not a string of 8 cells", where, y));
            return rows;
        }
        const std::string text = row.get<std::string>();
        for (int x = 0; x < kBoardSize; ++x) {
            auto value = Tile::Logic::CellValue(text[static_cast<size_t>(x)]);
            if (!value) {
                problems.push_back(fmt::format(
                    "{0} row {1} has '{2}' at x = {3}; cells are '.', '1'-'9' or 'A'-'Z'", where, y,
                    text[static_cast<size_t>(x)], x));
                // A bad cell becomes empty, so that the map keeps 64 values and the remaining
                // cells are still checked in the same pass.
                value = 0;
            }
            map.push_back(*value);
        }
    }
    return map;
}

json CompileLevel(const json& level, size_t index, std::vector<std::string>& problems) {
    if (!level.is_object()) return level;
    // Works on a copy, so keys not handled here, such as Curve, pass through. Only a map whose
    // first entry is a string is converted; a numeric map stays as it is. The defaults below let
    // later code index Target without testing for it.
    json out = level;
    const std::string where = fmt::format("Levels[{0}].Map", index);
    if (level.contains("Map") && level["Map"].is_array() && !level["Map"].empty() &&
        level["Map"][0].is_string())
        out["Map"] = CompileMap(level["Map"], where, problems);
    if (!out.contains("Type")) out["Type"] = 0;
    json target = out.contains("Target") ? out["Target"] : json::object();
    if (target.is_object()) {
        if (!target.contains("Score")) target["Score"] = 0;
        if (!target.contains("Collects")) target["Collects"] = json::array();
        out["Target"] = target;
    }
    return out;
}

json CompilePuzzle(const json& puzzle, std::vector<std::string>& problems) {
    const json& rows = puzzle["Rows"];
    const json legend = puzzle.value("Colours", json::object());
    if (!rows.is_array() || rows.empty()) {
        problems.push_back("Rows is not a list of row strings");
        return puzzle;
    }
    if (!legend.is_object()) {
        problems.push_back("Colours is not an object of characters and colour-box ids");
        return puzzle;
    }
    // The first row sets the width for all. If it is not a string the width is 0, and the loop
    // stops at that row.
    const size_t width = rows[0].is_string() ? rows[0].get<std::string>().size() : 0;
    std::string bytes;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (!rows[y].is_string() || rows[y].get<std::string>().size() != width || width == 0) {
            problems.push_back(fmt::format("Rows[{0}] is not a string of {1} cells", y, width));
            return puzzle;
        }
        for (char c : rows[y].get<std::string>()) {
            // Tested before the legend, so '.' is an empty cell even if Colours lists it.
            if (c == '.') {
                bytes += '\0';
                continue;
            }
            const std::string key(1, c);
            const auto it = legend.find(key);
            // Each cell is stored as one byte and 0 means empty, hence 1 to 255. With A as 3 and B
            // as 7, the row "A.B" gives the bytes 3, 0, 7.
            if (it == legend.end() || !it->is_number_integer() || it->get<int>() < 1 ||
                it->get<int>() > 255) {
                problems.push_back(
                    fmt::format("Rows[{0}] uses '{1}', which Colours does not map to an id from 1 "
                                "to 255",
                                y, c));
                bytes += '\0';
                continue;
            }
            bytes += static_cast<char>(it->get<int>());
        }
    }
    return json{
        {"sizeX", width}, {"sizeY", rows.size()}, {"data", FrameWork::Base64::Encode(bytes)}};
}

bool IsAuthoredPuzzle(const json& content) {
    return content.is_object() && content.contains("Rows");
}

}  // namespace

json Compile(const json& authored, std::vector<std::string>& problems) {
    if (IsAuthoredPuzzle(authored)) return CompilePuzzle(authored, problems);
    if (!authored.is_object() || !authored.contains("Levels") || !authored["Levels"].is_array())
        return authored;
    json out = authored;
    for (size_t i = 0; i < out["Levels"].size(); ++i)
        out["Levels"][i] = CompileLevel(authored["Levels"][i], i, problems);
    return out;
}

// The map must hold at least 64 values, as they are read without a size check.
json MapRows(const std::vector<int>& map) {
    json rows = json::array();
    for (int y = 0; y < kBoardSize; ++y) {
        std::string row;
        for (int x = 0; x < kBoardSize; ++x) {
            const int v = map[static_cast<size_t>(y * kBoardSize + x)];
            row += Tile::Logic::CellChar(static_cast<uint8_t>(v));
        }
        rows.push_back(row);
    }
    return rows;
}

uint64_t MapCells(const std::vector<int>& map) {
    uint64_t cells = 0;
    for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x) {
            // The map index runs along rows but the mask bit along columns: x = 2, y = 1 is index
            // 10 and bit 17. The shifted 1 is 64 bits wide because the bit number goes up to 63.
            // Cells past the end of a short map count as empty.
            const size_t i = static_cast<size_t>(y * kBoardSize + x);
            if (i < map.size() && map[i] != 0) cells |= uint64_t{1} << (x * kBoardSize + y);
        }
    return cells;
}

}  // namespace LevelTool
