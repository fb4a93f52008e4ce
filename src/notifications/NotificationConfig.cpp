/*
 * Converts the notification settings to and from JSON and resolves their two picture folders
 * against the engine's paths. The one shared copy is held by AssetSingleton, to which Instance and
 * ResetStatics forward.
 */
#include "src/notifications/NotificationConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "engine/platform/Paths.h"
#include "src/persistence/AssetSingletonLoad.h"
#include "src/persistence/JsonFields.h"

namespace Vantor {

std::filesystem::path NotificationConfig::ImageFullPath() const {
    // The operator / drops its left side when the right side is absolute, so imagePath must be
    // relative to end up under the asset folder. The same goes for cachePath below.
    return engine::Paths::AssetsPath() / imagePath;
}

std::filesystem::path NotificationConfig::CacheFullPath() const {
    return engine::Paths::PersistentDataPath() / cachePath;
}

NotificationConfig& NotificationConfig::Instance() {
    return Tile::AssetSingleton<NotificationConfig>::Instance();
}

void NotificationConfig::ResetStatics() {
    Tile::AssetSingleton<NotificationConfig>::ResetStatics();
}

void to_json(nlohmann::json& j, const NotificationConfig& v) {
    j = nlohmann::json{{"imagePath", v.imagePath},
                       {"images", v.images},
                       {"cachePath", v.cachePath},
                       {"channelId", v.channelId}};
}

void from_json(const nlohmann::json& j, NotificationConfig& v) {
    using FrameWork::ReadField;
    // The keys must stay the same as in to_json, or a written value would not be found when
    // reading.
    ReadField(j, "imagePath", v.imagePath, "NotificationConfig");
    ReadField(j, "images", v.images, "NotificationConfig");
    ReadField(j, "cachePath", v.cachePath, "NotificationConfig");
    ReadField(j, "channelId", v.channelId, "NotificationConfig");
}

}  // namespace Vantor

TILEVO_REGISTER_RESET(Vantor::NotificationConfig);
