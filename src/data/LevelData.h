#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tile {

struct TargetCollect {
    int Id = 0;
    int Count = 0;
};

struct LevelTarget {
    int Score = 0;
    std::vector<TargetCollect> Collects;
};

// One prepared board: Map[y * 8 + x], top row first.
class LevelData {
public:
    int Id = 0;
    int Type = 0;  // 1 = collect level
    std::vector<int> Map = std::vector<int>(64, 0);
    LevelTarget Target;
};

// The levels of one journey, or the pre-filled classic boards ("default").
class GroupLevels {
public:
    std::string Name;
    std::vector<LevelData> Levels;
    int Count() const { return static_cast<int>(Levels.size()); }

    // "Journey/" + resName, enciphered. A missing or broken resource is a packaging fault:
    // it is logged and gives an empty group, so callers see no levels.
    static GroupLevels LoadFromResoure(std::string_view resName);
    static GroupLevels LoadFormEncryptStr(std::string_view encryptStr);
};

void to_json(nlohmann::json& j, const TargetCollect& v);
void from_json(const nlohmann::json& j, TargetCollect& v);
void to_json(nlohmann::json& j, const LevelTarget& v);
void from_json(const nlohmann::json& j, LevelTarget& v);
void to_json(nlohmann::json& j, const LevelData& v);
void from_json(const nlohmann::json& j, LevelData& v);
void to_json(nlohmann::json& j, const GroupLevels& v);
void from_json(const nlohmann::json& j, GroupLevels& v);

}  // namespace Tile
