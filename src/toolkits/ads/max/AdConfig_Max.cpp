/*
 * Builds the mediation channel's configuration from a JSON asset. Load fetches the text and
 * FromText parses it, starting from a default object that is returned as it stands if the text
 * cannot be used.
 */
#include "src/toolkits/ads/max/AdConfig_Max.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/persistence/JsonFields.h"

namespace Vantor::Toolkits {

namespace {
constexpr const char* kAsset = "AdConfig_Max";
}

AdConfig_Max AdConfig_Max::FromText(std::string_view text) {
    AdConfig_Max config;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(fmt::format("[{0}] Not readable, empty ids: {1}", kAsset, e.what()));
        return config;
    }
    // Text such as [1] is valid JSON and gets past the parser, but it has no named fields to read.
    if (!j.is_object()) {
        engine::Log::Warning(fmt::format("[{0}] Not an object, empty ids", kAsset));
        return config;
    }
    using FrameWork::ReadField;
    // The keys must match the asset exactly. A new member needs its own line here, or it keeps its
    // default whatever the asset says.
    ReadField(j, "enabledDebug", config.enabledDebug, kAsset);
    ReadField(j, "AppKey", config.AppKey, kAsset);
    ReadField(j, "Id_Reward_IOS", config.Id_Reward_IOS, kAsset);
    ReadField(j, "Id_Interstitial_IOS", config.Id_Interstitial_IOS, kAsset);
    ReadField(j, "Id_Banner_IOS", config.Id_Banner_IOS, kAsset);
    ReadField(j, "Id_AppOpen_IOS", config.Id_AppOpen_IOS, kAsset);
    ReadField(j, "Id_Reward_IOS_NU", config.Id_Reward_IOS_NU, kAsset);
    ReadField(j, "Id_Interstitial_IOS_NU", config.Id_Interstitial_IOS_NU, kAsset);
    ReadField(j, "Id_Reward_Android", config.Id_Reward_Android, kAsset);
    ReadField(j, "Id_Interstitial_Android", config.Id_Interstitial_Android, kAsset);
    ReadField(j, "Id_Banner_Android", config.Id_Banner_Android, kAsset);
    ReadField(j, "Id_AppOpen_Android", config.Id_AppOpen_Android, kAsset);
    ReadField(j, "Id_Reward_Android_NU", config.Id_Reward_Android_NU, kAsset);
    ReadField(j, "Id_Interstitial_Android_NU", config.Id_Interstitial_Android_NU, kAsset);
    return config;
}

AdConfig_Max AdConfig_Max::Load() {
    auto text = engine::Resources::LoadText(kAsset);
    // A missing asset never reaches the parser, so the "Not readable" warning means that text was
    // found but did not parse.
    if (!text) return AdConfig_Max{};
    return FromText(*text);
}

}  // namespace Vantor::Toolkits
