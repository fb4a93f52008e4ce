/*
 * Holds one sound reference per game event as a shared asset filled from JSON; a field left empty
 * resolves to null.
 */
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "src/data/AssetRefs.h"
#include "src/persistence/AssetSingleton.h"

namespace Tile {

// The sound of each game event.
class AudiosConfig : public AssetSingleton<AudiosConfig> {
public:
    static constexpr std::string_view TypeName = "AudiosConfig";

    // The JSON keys are spelled out in the slot list beside to_json, so a field added here is
    // neither read nor written until it has a row there.
    AudioRef BGM;
    AudioRef btnClick;
    AudioRef btnShow;
    AudioRef start;
    AudioRef shapeSelect;
    AudioRef shapeDrop;
    AudioRef shapeBack;
    AudioRef failed;
    AudioRef yeah;
    AudioRef newHighScore;
    AudioRef timing;
    AudioRef collection;
    AudioRef journeyFinish;
};

void to_json(nlohmann::json& j, const AudiosConfig& v);
void from_json(const nlohmann::json& j, AudiosConfig& v);

}  // namespace Tile
