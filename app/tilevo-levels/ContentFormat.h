#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace LevelTool {

// A level map's side, in cells.
inline constexpr int kBoardSize = 8;

// The authoring form of content/ is for people: a level map may be eight row strings as in
// the script runner's board step, and a picture is rows of characters with a legend of
// colour-box ids. Compile turns either into the resource form; the resource form passes as it
// is. Problems are collected, each naming where it is ("Levels[3].Map row 2").
nlohmann::json Compile(const nlohmann::json& authored, std::vector<std::string>& problems);

// Map rows back to the authoring strings, for tools that write content (the generator).
nlohmann::json MapRows(const std::vector<int>& map);

// The filled cells of a map (64 values, top row first) as a board mask: two starting maps are
// the same map when they fill the same cells, whatever the colours and items.
uint64_t MapCells(const std::vector<int>& map);

}  // namespace LevelTool
