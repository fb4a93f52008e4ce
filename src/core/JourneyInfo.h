#pragma once

#include <nlohmann/json_fwd.hpp>

#include "src/data/LevelData.h"
#include "src/persistence/SettingsDateTime.h"

namespace Tile {

// The journey progress, saved as "journey.dat".
class JourneyInfo {
public:
    JourneyInfo() = default;
    explicit JourneyInfo(int id);

    static constexpr int kMaxId = 1'000'000;
    static constexpr int kMaxLevel = 10'000;
    int Id = 0;
    int Level = 1;  // 1-based, the next level to play
    FrameWork::DateTime StartTime{};
    bool IsFinishAll = false;
    Tile::GroupLevels GroupLevels;

    // The level record of Level; an empty level when Level lies outside the group.
    const LevelData& GetNowLevel() const;
    // A stored Level beyond the loaded group's count becomes the count (a group that did not
    // load leaves Level alone).
    void ClampLevel();
};

// StartTime is written in ISO 8601 form; "yyyy-MM-dd HH:mm:ss" is read as well.
void to_json(nlohmann::json& j, const JourneyInfo& v);
void from_json(const nlohmann::json& j, JourneyInfo& v);

}  // namespace Tile
