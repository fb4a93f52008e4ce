#include "src/toolkits/ads/AdManager.h"

#include "engine/core/Log.h"
#include "src/toolkits/ads/settings/AdSettingInfo.h"
#include "src/toolkits/startup/settings/AppSettings.h"

namespace Vantor::Toolkits {

AdSettingInfo& AdManager::currentSetting() {
    // Read through each time, so a reloaded settings asset is never left dangling.
    return AppSettings::Instance().adSettingInfo;
}

bool AdManager::ShowRewardedVideo(std::string_view /*scene*/,
                                  std::function<void(RewardedResult)> /*callback*/) {
    if (!currentSetting().enableRewardVideo) {
        engine::Log::Info("RewardVideo Not Enable");
        return false;
    }
    // Without a channel nothing is ever ready (IsRewardedVideoReady), so no video starts and
    // the callback is dropped unused.
    return false;
}

void AdManager::ResetStatics() {
    onBannerDisplay.Clear();
    onBannerHide.Clear();
    focusAdIgoneNum = 0;
    _inBannerScene = false;
    _initialized = false;
}

}  // namespace Vantor::Toolkits
