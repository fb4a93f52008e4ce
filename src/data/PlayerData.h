#pragma once

#include <nlohmann/json_fwd.hpp>

#include "src/data/PlayingData.h"

namespace Tile {

// The persistent player record, saved as "save.dat" with the game in progress inside.
class PlayerData {
public:
    int BestScore = 0;
    int GuideIndex = 0;
    PlayingData playing;
    int PlayCount = 0;
    int ClassicCount = 0;
    int ClassicNoBestNum = 0;
    int ClassicEasyNum = 0;
    bool isHardMode = false;
    int ClassicNormalNum = 0;
    int ClassicHardNum = 0;

    void ClearGameData() { playing.Clear(); }
    void ResetHardMode() {
        isHardMode = false;
        ClassicNormalNum = 0;
        ClassicHardNum = 0;
    }
};

void to_json(nlohmann::json& j, const PlayerData& p);
void from_json(const nlohmann::json& j, PlayerData& p);

}  // namespace Tile
