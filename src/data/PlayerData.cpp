/*
 * Converts the player record to and from the JSON object of the save file. Writing puts out each
 * field, with the game in progress nested through its own converter. Reading goes field by field,
 * so a bad entry is logged and costs only itself.
 */
#include "src/data/PlayerData.h"

#include <nlohmann/json.hpp>

#include "src/data/RecordJson.h"

namespace Tile {

void to_json(nlohmann::json& j, const PlayerData& p) {
    j = nlohmann::json{{"BestScore", p.BestScore},
                       {"GuideIndex", p.GuideIndex},
                       {"playing", p.playing},
                       {"PlayCount", p.PlayCount},
                       {"ClassicCount", p.ClassicCount},
                       {"ClassicNoBestNum", p.ClassicNoBestNum},
                       {"ClassicEasyNum", p.ClassicEasyNum},
                       {"isHardMode", p.isHardMode},
                       {"ClassicNormalNum", p.ClassicNormalNum},
                       {"ClassicHardNum", p.ClassicHardNum}};
}

void from_json(const nlohmann::json& j, PlayerData& p) {
    // Resets first, so a missing key gives the default and not what p held before.
    p = PlayerData{};
    ReadPresentCount(j, "BestScore", p.BestScore);
    // Not held to a range, unlike the counts, where a stored -5 becomes 0.
    ReadPresent(j, "GuideIndex", p.GuideIndex);
    ReadPresent(j, "playing", p.playing);
    ReadPresentCount(j, "PlayCount", p.PlayCount);
    ReadPresentCount(j, "ClassicCount", p.ClassicCount);
    ReadPresentCount(j, "ClassicNoBestNum", p.ClassicNoBestNum);
    ReadPresentCount(j, "ClassicEasyNum", p.ClassicEasyNum);
    ReadPresent(j, "isHardMode", p.isHardMode);
    ReadPresentCount(j, "ClassicNormalNum", p.ClassicNormalNum);
    ReadPresentCount(j, "ClassicHardNum", p.ClassicHardNum);
}

}  // namespace Tile
