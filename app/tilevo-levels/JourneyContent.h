#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-levels/ContentCheck.h"
#include "src/core/LevelData.h"

namespace LevelTool {

// A journey's level group as content/ holds it: the authored form, which tools write back,
// and the levels with their curve points as the game reads them.
struct JourneyGroup {
    int journey = 0;
    std::filesystem::path file;
    nlohmann::json authored;
    std::vector<Tile::LevelData> levels;
    std::vector<double> curve;
};

// The groups of the journey table's rows, in table order, from contentDir/Journey. Throws
// std::runtime_error naming the file when one does not read or compile; the content rules
// (CheckContent) are expected to have passed.
std::vector<JourneyGroup> LoadJourneyGroups(const std::filesystem::path& contentDir,
                                            const ContentRules& rules);

}  // namespace LevelTool
