#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/logic/BoardData.h"

namespace Tile {

// The game in progress. boardData points at the board view's live board (shared, not a
// copy) once a snapshot was taken; a parsed record owns its own.
class PlayingData {
public:
    int NowScore = 0;
    std::shared_ptr<Logic::BoardData> boardData;
    std::optional<std::vector<int>> shapes;
    int ReviveNum = 0;
    int ComboNum = 0;
    int ComboDropNum = 0;
    int MaxCombo = 0;
    int EasyType = 0;
    int NoClearRound = 0;

    // Every field back to zero or null; raises nothing.
    void Clear();
};

void to_json(nlohmann::json& j, const PlayingData& p);
void from_json(const nlohmann::json& j, PlayingData& p);

}  // namespace Tile
