#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/persistence/SettingsInt.h"
#include "src/toolkits/analytics/AnalyticsClock.h"

namespace Vantor::Toolkits {

struct AdSettingInfo;
class AdChannel;

// What a rewarded-video caller is told.
enum class RewardedResult : int32_t { Failed = 0, Closed = 1, Rewarded = 2 };

// The single entry point through which the game asks for advertising (static members only).
// It decides whether an interstitial may show (switch, new-user protection, level frequency,
// cool-down), runs rewarded videos and reports their outcome, shows an ad when the app comes
// back from the background and keeps the bottom banner loaded on the screens that want it.
// The SDK work is its channel's; the new-user channel is consulted first or in its own slot.
class AdManager {
public:
    static bool initialized() { return _initialized; }
    static inline bool inAdViewScene = false;
    static bool inBannerScene() { return _inBannerScene; }
    static bool isBannerShowing() { return _isBannerShowing; }
    // End of the last full-screen ad; the minimum date at the start of a run.
    static LocalDateTime lastADTime;
    static LocalDateTime lastPauseTime;
    static inline std::function<void(RewardedResult)> rewardCallBack;
    static inline int interstitialChance = 0;
    // Mediation interstitials shown by the policy today ("interstitialTodayNum").
    static FrameWork::SettingsInt& interstitialTodayNum();
    // The app settings' record.
    static AdSettingInfo& currentSetting();
    static AdChannel* adChannel() { return _adChannel.get(); }
    static inline bool bannerLoaded = false;
    static inline bool waitingBannerLoad = false;
    static inline float waitingBannerTime = 0;
    // Coming app resumes that must not show the resume ad.
    static inline int focusAdIgoneNum = 0;

    // Raised with the banner height in pixels when the banner is announced to the layout.
    static inline engine::Event<int> onBannerDisplay;
    // Raised when the banner is hidden or destroyed.
    static inline engine::Event<> onBannerHide;
    static inline engine::Event<> onBannerClick;
    static inline engine::Event<const std::string&> onInterstitialAdShow;
    static inline engine::Event<const std::string&> onInterstitialAdClick;
    static inline engine::Event<const std::string&> onRewardAdShow;
    static inline engine::Event<const std::string&> onRewardAdClick;
    static inline engine::Event<bool> onRewardedVideoAvailabilityChanged;

    static void Initialize();
    static void OnUpdate();
    static void OnApplicationPause(bool pause);
    static void ShowInterstitial(std::string_view scene, int protectionValue, bool isPassLevel);
    static void ShowInterstitial_LevelEnd(std::string_view scene);
    static bool IsInterstitialReady();
    // True when a video (or its replacement) was started; the callback is never invoked
    // otherwise.
    static bool ShowRewardedVideo(std::string_view scene,
                                  std::function<void(RewardedResult)> callback);
    static bool IsRewardedVideoReady(bool useReplace);
    static void LoadBanner();
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner(bool onReload);

    // Entry points for the channels, after their own bookkeeping.
    static void SdkInitSuccessEvent();
    static void InterstitialAdShowFailedEvent();
    static void InterstitialAdClosedEvent();
    static void RewardedVideoShowFailedEvent();
    static void RewardedVideoClosedEvent();
    static void RewardedVideoRewardedEvent();
    static void BannerLoadSuccessEvent();
    static void BannerLoadFailedEvent(std::string_view error, bool timeOut);

    // Connects the attribution sink's handlers to the hooks above; attribution calls it when
    // it starts.
    static void SubscribeAttribution();

    static void ResetStatics();

private:
    static void ShowSDKInterstitial(std::string_view scene);
    static void ShowSDKRewardVideo(std::string_view scene);
    static void FocusInterstitialChance();
    static bool BannerAllowed();
    static void InvokeReward(RewardedResult result, bool clear);
    // The end of a new-user ad (closed or failed to open): the screen is free again and the
    // cool-down and the resume check count from now.
    static void FullScreenAdClosed();

    static inline bool _initialized = false;
    static inline bool _inBannerScene = false;
    static inline bool _isBannerShowing = false;
    static std::unique_ptr<AdChannel> _adChannel;
    static std::unique_ptr<FrameWork::SettingsInt> _interstitialTodayNum;
};

}  // namespace Vantor::Toolkits
