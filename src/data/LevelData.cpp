/*
 * Maps the level types to and from JSON and loads enciphered level groups. The conversions nest:
 * reading a group reads its levels, each level its target, and each target its collect entries.
 * Every reader first resets its object, so nothing from earlier content survives in a reused one.
 */
#include "src/data/LevelData.h"

#include <nlohmann/json.hpp>

#include "src/data/RecordJson.h"
#include "src/persistence/CipherResource.h"

namespace Tile {

void to_json(nlohmann::json& j, const TargetCollect& v) {
    j = nlohmann::json{{"Id", v.Id}, {"Count", v.Count}};
}
void from_json(const nlohmann::json& j, TargetCollect& v) {
    v = TargetCollect{};
    ReadPresent(j, "Id", v.Id);
    ReadPresent(j, "Count", v.Count);
}
void to_json(nlohmann::json& j, const LevelTarget& v) {
    j = nlohmann::json{{"Score", v.Score}, {"Collects", v.Collects}};
}
void from_json(const nlohmann::json& j, LevelTarget& v) {
    v = LevelTarget{};
    ReadPresent(j, "Score", v.Score);
    ReadPresent(j, "Collects", v.Collects);
}
void to_json(nlohmann::json& j, const LevelData& v) {
    j = nlohmann::json{{"Id", v.Id}, {"Type", v.Type}, {"Map", v.Map}, {"Target", v.Target}};
}
// Leaves Map with exactly 64 cells whatever the text held: 60 entries gain four zeros, and 70 lose
// the last six.
void from_json(const nlohmann::json& j, LevelData& v) {
    v = LevelData{};
    ReadPresent(j, "Id", v.Id);
    ReadPresent(j, "Type", v.Type);
    ReadPresent(j, "Map", v.Map);
    ReadPresent(j, "Target", v.Target);
    // A short map would read past its end when put on the board.
    v.Map.resize(64, 0);
}
void to_json(nlohmann::json& j, const GroupLevels& v) {
    j = nlohmann::json{{"Name", v.Name}, {"Levels", v.Levels}};
}
void from_json(const nlohmann::json& j, GroupLevels& v) {
    v = GroupLevels{};
    ReadPresent(j, "Name", v.Name);
    ReadPresent(j, "Levels", v.Levels);
}

GroupLevels GroupLevels::LoadFromResoure(std::string_view resName) {
    // For "default" the resource name becomes "Journey/default".
    return FrameWork::CipherResource::Load<GroupLevels>("Journey/" + std::string(resName));
}

// Takes the enciphered text itself instead of a resource name.
GroupLevels GroupLevels::LoadFormEncryptStr(std::string_view encryptStr) {
    return FrameWork::CipherResource::Decode<GroupLevels>(encryptStr, "level group text");
}

}  // namespace Tile
