// Level groups as the game reads them: the enciphered resource form and the plain JSON that
// journey.dat carries. Every level handed out must have a full map.
#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"
#include "fuzz/FuzzSupport.h"
#include "src/core/JourneyInfo.h"
#include "src/data/LevelData.h"

namespace {

void CheckGroup(const Tile::GroupLevels& group) {
    for (const auto& level : group.Levels)
        if (level.Map.size() != 64) fuzz::Fail("a level without a full map");
    Tile::JourneyInfo info;
    info.GroupLevels = group;
    for (int level = -1; level <= group.Count() + 1; ++level) {
        info.Level = level;
        (void)info.GetNowLevel();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto text = fuzz::Text(data, size);
    CheckGroup(Tile::GroupLevels::LoadFormEncryptStr(text));
    try {
        const auto json = engine::JsonFile::Parse(text);
        CheckGroup(json.get<Tile::GroupLevels>());
        const Tile::LevelData level = json.get<Tile::LevelData>();
        (void)nlohmann::json(level).dump();
    } catch (const std::exception&) {
    }
    return 0;
}
