/*
 * Maps the sound configuration to and from JSON through kSlots, a table pairing each key with a
 * member pointer, so both directions share one list and a sound added there is both written and
 * read.
 */
#include "src/data/AudiosConfig.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/persistence/AssetSingletonLoad.h"
namespace Tile {

namespace {
// The slots in their fixed order, with their asset keys.
constexpr std::array<std::pair<const char*, AudioRef AudiosConfig::*>, 13> kSlots = {{
    {"BGM", &AudiosConfig::BGM},
    {"btnClick", &AudiosConfig::btnClick},
    {"btnShow", &AudiosConfig::btnShow},
    {"start", &AudiosConfig::start},
    {"shapeSelect", &AudiosConfig::shapeSelect},
    {"shapeDrop", &AudiosConfig::shapeDrop},
    {"shapeBack", &AudiosConfig::shapeBack},
    {"failed", &AudiosConfig::failed},
    {"yeah", &AudiosConfig::yeah},
    {"newHighScore", &AudiosConfig::newHighScore},
    {"timing", &AudiosConfig::timing},
    {"collection", &AudiosConfig::collection},
    {"journeyFinish", &AudiosConfig::journeyFinish},
}};
}  // namespace

void to_json(nlohmann::json& j, const AudiosConfig& v) {
    j = nlohmann::json::object();
    for (const auto& [key, slot] : kSlots) j[key] = v.*slot;
}

void from_json(const nlohmann::json& j, AudiosConfig& v) {
    for (const auto& [key, slot] : kSlots) {
        // A missing key leaves the slot as it was, so partial JSON overrides just the sounds it
        // names.
        if (j.contains(key)) j.at(key).get_to(v.*slot);
    }
}

}  // namespace Tile

// Instantiates the AssetSingleton members for this type here.
template class Tile::AssetSingleton<Tile::AudiosConfig>;
