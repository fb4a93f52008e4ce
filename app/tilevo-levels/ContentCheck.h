#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace LevelTool {

struct JourneyRow {
    int ID = 0;
    std::string LevelCfg;
    std::string Puzzle;
};

// What shipped content may refer to, read from the assets: the colour and item ids of the
// block configuration, the colour boxes and the journey table.
struct ContentRules {
    std::set<int> colourIds;
    std::set<int> itemIds;
    std::set<int> colourBoxIds;
    std::vector<JourneyRow> journeys;
    // Where the journey rows came from, for the problems that name a row.
    std::string tableName = "TbJourney";
    // The picture grid of the journey screens.
    int pictureWidth = 11;
    int pictureMaxHeight = 14;
};

// Targets beyond these are out of any level's reach.
inline constexpr int kMaxTargetScore = 10000;
inline constexpr int kMaxItemCount = 150;

// Throws std::runtime_error naming the asset that is missing or unreadable.
ContentRules LoadRules(const std::filesystem::path& assetsDir);

// Every group and picture of contentDir/{Journey,Puzzle} and every journey table row against
// the rules; each problem starts with the file it is in ("content/Journey/j1.json: level 4:
// row 2 is full"). Empty when all is well.
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir,
                                      const ContentRules& rules);

// The rules that one group or picture (plain, authored or enciphered) can be checked against
// alone; kFolderRules names the rest.
std::vector<std::string> CheckContentFile(const std::filesystem::path& file,
                                          const ContentRules& rules);
inline constexpr const char* kFolderRules =
    "the journey table's rows, each group's level count against its picture's pieces, the "
    "default group, and starting maps unique across journeys";

}  // namespace LevelTool
