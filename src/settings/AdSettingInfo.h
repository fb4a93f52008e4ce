#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Vantor::Toolkits {

// The ad policy's switches and thresholds. One instance lives inside the app settings and is
// shared by reference; the remote settings overwrite the last five after each load or fetch.
struct AdSettingInfo {
    bool enableBanner = true;
    bool bannerAutoRefresh = true;
    bool enableInterstitial = true;
    bool enableRewardVideo = true;
    bool enableFocusInterstitial = true;
    float focusInterstitialTime = 1.0f;
    int protectionValue = 6;
    int adsFrequency = 3;
    float adsCoolDownTime = 30.0f;
};

void to_json(nlohmann::json& j, const AdSettingInfo& v);
// Lenient: missing or mistyped fields keep their defaults (with a warning for the latter).
void from_json(const nlohmann::json& j, AdSettingInfo& v);

}  // namespace Vantor::Toolkits
