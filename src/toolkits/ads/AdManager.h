#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"

namespace Vantor::Toolkits {

struct AdSettingInfo;

// What a rewarded-video caller is told.
enum class RewardedResult : int32_t { Failed = 0, Closed = 1, Rewarded = 2 };

// The single entry point through which the game asks for advertising (static members only).
// This build has no ad channel: requests end at the channel check, readiness answers false,
// no video starts (so no callback is ever invoked) and the banner calls only record the
// screen's wish. Callers give their own feedback, such as the revive dialog's "No Ad" toast.
class AdManager {
public:
    // The app settings' record.
    static AdSettingInfo& currentSetting();

    // Started once per run by the Dispatcher when the network is reachable; without a channel
    // there is nothing to start beyond the flag, nothing to step and nothing to pause.
    static bool initialized() { return _initialized; }
    static void Initialize() { _initialized = true; }
    static void OnUpdate() {}
    static void OnApplicationPause(bool /*pause*/) {}

    static void ShowInterstitial(std::string_view /*scene*/, int /*protectionValue*/,
                                 bool /*isPassLevel*/) {}
    static void ShowInterstitial_LevelEnd(std::string_view /*scene*/) {}
    static bool IsInterstitialReady() { return false; }
    static bool IsRewardedVideoReady(bool /*useReplace*/) { return false; }
    // True when a video was started; the callback is never invoked otherwise.
    static bool ShowRewardedVideo(std::string_view scene,
                                  std::function<void(RewardedResult)> callback);

    static bool inBannerScene() { return _inBannerScene; }
    static void DisplayBanner() { _inBannerScene = true; }
    static void HideBanner() { _inBannerScene = false; }
    // Coming app resumes that must not show the resume ad.
    static inline int focusAdIgoneNum = 0;

    // Raised with the banner height in pixels when the banner is announced to the layout.
    static inline engine::Event<int> onBannerDisplay;
    // Raised when the banner is hidden or destroyed.
    static inline engine::Event<> onBannerHide;

    static void ResetStatics();

private:
    static inline bool _inBannerScene = false;
    static inline bool _initialized = false;
};

}  // namespace Vantor::Toolkits
