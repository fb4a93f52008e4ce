/*
 * Converts the ad settings to and from JSON. Writing emits each field of the struct; reading fills
 * an existing object field by field, so whatever it held before, normally the defaults, remains
 * where the JSON has nothing usable. The key strings must match between the two functions.
 */
#include "src/settings/AdSettingInfo.h"

#include <nlohmann/json.hpp>

#include "src/persistence/JsonFields.h"

namespace Vantor::Toolkits {

void to_json(nlohmann::json& j, const AdSettingInfo& v) {
    j = nlohmann::json{{"enableBanner", v.enableBanner},
                       {"bannerAutoRefresh", v.bannerAutoRefresh},
                       {"enableInterstitial", v.enableInterstitial},
                       {"enableRewardVideo", v.enableRewardVideo},
                       {"enableFocusInterstitial", v.enableFocusInterstitial},
                       {"focusInterstitialTime", v.focusInterstitialTime},
                       {"protectionValue", v.protectionValue},
                       {"adsFrequency", v.adsFrequency},
                       {"adsCoolDownTime", v.adsCoolDownTime}};
}

void from_json(const nlohmann::json& j, AdSettingInfo& v) {
    constexpr const char* kAsset = "AdSettingInfo";
    // An array, a null or a plain value leaves v untouched and does not throw, so a bad ad section
    // does not stop the settings around it from loading.
    if (!j.is_object()) {
        engine::Log::Warning("[AdSettingInfo] Not an object, defaults kept");
        return;
    }
    using FrameWork::ReadField;
    // A field added to the struct needs a line here as well as in to_json; without it the field
    // keeps its default and no warning appears.
    ReadField(j, "enableBanner", v.enableBanner, kAsset);
    ReadField(j, "bannerAutoRefresh", v.bannerAutoRefresh, kAsset);
    ReadField(j, "enableInterstitial", v.enableInterstitial, kAsset);
    ReadField(j, "enableRewardVideo", v.enableRewardVideo, kAsset);
    ReadField(j, "enableFocusInterstitial", v.enableFocusInterstitial, kAsset);
    ReadField(j, "focusInterstitialTime", v.focusInterstitialTime, kAsset);
    ReadField(j, "protectionValue", v.protectionValue, kAsset);
    ReadField(j, "adsFrequency", v.adsFrequency, kAsset);
    ReadField(j, "adsCoolDownTime", v.adsCoolDownTime, kAsset);
}

}  // namespace Vantor::Toolkits
