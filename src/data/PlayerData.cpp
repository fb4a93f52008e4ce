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
    p = PlayerData{};
    ReadPresent(j, "BestScore", p.BestScore);
    ReadPresent(j, "GuideIndex", p.GuideIndex);
    ReadPresent(j, "playing", p.playing);
    ReadPresent(j, "PlayCount", p.PlayCount);
    ReadPresent(j, "ClassicCount", p.ClassicCount);
    ReadPresent(j, "ClassicNoBestNum", p.ClassicNoBestNum);
    ReadPresent(j, "ClassicEasyNum", p.ClassicEasyNum);
    ReadPresent(j, "isHardMode", p.isHardMode);
    ReadPresent(j, "ClassicNormalNum", p.ClassicNormalNum);
    ReadPresent(j, "ClassicHardNum", p.ClassicHardNum);
}

}  // namespace Tile
