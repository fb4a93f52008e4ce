/*
 * Connects the ad channel interface to the mediation SDK. Initialize subscribes to the SDK's
 * events and starts it; the started event leads to SdkInitSuccessEvent, which creates the banner
 * and asks for an app-open ad. Interstitial, rewarded and app-open ads then each run a loop: a
 * load sets the loading flag, its result clears it, a failure goes through Retry with a growing
 * delay, and hiding the ad requests the next one. Paid impressions of the first two and of the
 * banner meet in OnRevenuePaid.
 */
#include "src/toolkits/ads/max/AdChannel_Max.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "sdk/ads/mediation/MediationSdk.h"
#include "sdk/attribution/Attribution.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AdSettingInfo.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/ads/AdTimers.h"

namespace Vantor::Toolkits {

using mediation::AdInfo;
using mediation::ErrorInfo;
using mediation::Sdk;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string CodeName(const ErrorInfo& error) {
    return std::string(mediation::ErrorCodeName(error.code));
}

}  // namespace

AdChannel_Max::AdChannel_Max(AdConfig_Max config) : _adConfig(std::move(config)) {
    SetchannelName("ApplovinMax");
    isDebug = _adConfig.enabledDebug;
}

// The failure handlers raise their counter before asking, so the shortest wait is 2 seconds, not
// the 1 second that zero failures would give. From the sixth failure on the result stays at 64.
float AdChannel_Max::ReloadDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(6, failures)));
}

void AdChannel_Max::DebugLog(const std::string& text) const {
    if (isDebug) engine::Log::Info(text);
}

void AdChannel_Max::Initialize() {
    engine::Log::Info("[" + channelName() + "] Initialize...");
    // Subscribing comes before Start, so the started event cannot arrive while nobody listens.
    RegisterCallbacks();
    const AppSettings& settings = AppSettings::Instance();
    // Consent counts as given when the GDPR setting is off or when a nonzero "AcceptGdprRule" is
    // stored. In the remaining case none of the three flags is touched. They are set ahead of
    // Start, so the SDK has them from the beginning.
    if (!settings.enableGDPR || engine::Preferences::GetInt("AcceptGdprRule", 0) != 0) {
        Sdk::SetUserConsent(true);
        Sdk::SetAgeRestrictedUser(false);
        Sdk::SetDoNotSell(false);
    }
    Sdk::SetUserId(engine::Application::DeviceUniqueIdentifier());
    Sdk::Start();
}

void AdChannel_Max::RegisterCallbacks() {
    // Dropping the earlier subscriptions keeps a second Initialize from handling each SDK event
    // twice.
    _sdk.Clear();
    // Only a reference here, but capturing it by value copies the string, so each handler below
    // owns its copy of the name.
    const std::string& name = channelName();
    _sdk += Sdk::onSdkStarted().Connect([this](bool success) {
        if (success)
            SdkInitSuccessEvent();
        else
            SdkInitFailedEvent("");
    });

    auto& inter = Sdk::Interstitial();
    _sdk += inter.onLoaded.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] InterstitialAdLoad. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        // A success ends the run of failures, so the next failure starts again at 2 seconds.
        _interstitialAdReloadNum = 0;
        // Cleared before the event goes out, since a listener that calls LoadInterstitial would be
        // turned away while the flag is set.
        _interstitialAdLoading = false;
        SetinterstitialAdRevenue(info.revenue);
        InterstitialAdLoadedEvent();
    });
    _sdk += inter.onLoadFailed.Connect([this, name](const std::string& unit, const ErrorInfo& e) {
        DebugLog(fmt::format("[{0}] InterstitialAdLoadFailed. adUnitId:{1} Error:{2}", name, unit,
                             e.ToString()));
        _interstitialAdLoading = false;
        // Raised before the delay is worked out: the third failure in a row makes it 3, and 2^3
        // gives 8 seconds. The log line and Retry both read this counter, so they agree on the
        // delay.
        ++_interstitialAdReloadNum;
        InterstitialAdLoadFailedEvent(CodeName(e));
        const float delay = ReloadDelay(_interstitialAdReloadNum);
        engine::Log::Info(fmt::format("[{0}] ReLoad InterstitialAd After {1}s ...", name, delay));
        Retry(&AdChannel_Max::LoadInterstitial);
    });
    _sdk += inter.onDisplayed.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] InterstitialAdDisplayed. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        InterstitialAdShowedEvent();
    });
    _sdk += inter.onDisplayFailed.Connect(
        [this, name](const std::string& unit, const ErrorInfo& e, const AdInfo& info) {
            DebugLog(
                fmt::format("[{0}] InterstitialAdDisplayedFailed. adUnitId:{1} Error:{2} "
                            "Info:{3}",
                            name, unit, e.ToString(), info.ToString()));
            InterstitialAdShowFailedEvent(CodeName(e));
            // The load itself had worked, so the failure counter stays as it is and the
            // replacement is requested at once, without a delay.
            LoadInterstitial();
        });
    _sdk += inter.onClicked.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] InterstitialAdClicked. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        InterstitialAdClickedEvent();
    });
    _sdk += inter.onRevenuePaid.Connect(
        [this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
    _sdk += inter.onReviewCreativeIdGenerated.Connect(
        [this, name](const std::string& unit, const std::string& creative, const AdInfo& info) {
            DebugLog(
                fmt::format("[{0}] OnAdReviewCreativeIdGeneratedEvent. Str:{1} Str2:{2} "
                            "Info:{3}",
                            name, unit, creative, info.ToString()));
        });
    _sdk += inter.onHidden.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] InterstitialAdHidden. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        InterstitialAdClosedEvent(info.revenue);
        // The next ad is requested as soon as this one is hidden, after listeners have heard of
        // the close.
        LoadInterstitial();
    });

    auto& reward = Sdk::Rewarded();
    _sdk += reward.onLoaded.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] RewardedVideoAdLoad. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        _rewardVideoAdReloadNum = 0;
        _rewardAudioAdLoading = false;
        SetrewardAdRevenue(info.revenue);
        // Availability is announced before the loaded event, so listeners of the latter already
        // find the state changed.
        RewardedVideoAvailabilityChanged(true);
        RewardedVideoLoadedEvent();
    });
    _sdk += reward.onLoadFailed.Connect([this, name](const std::string& unit, const ErrorInfo& e) {
        DebugLog(fmt::format("[{0}] RewardedVideoAdLoadFailed. adUnitId:{1} Error:{2}", name, unit,
                             e.ToString()));
        _rewardAudioAdLoading = false;
        ++_rewardVideoAdReloadNum;
        RewardedVideoAvailabilityChanged(false);
        // Listeners get the SDK's message here, while the interstitial and banner handlers pass
        // the name of the error code.
        RewardedVideoLoadFailedEvent(e.message);
        const float delay = ReloadDelay(_rewardVideoAdReloadNum);
        engine::Log::Info(fmt::format("[{0}] ReLoad RewardedVideo After {1}s ...", name, delay));
        Retry(&AdChannel_Max::LoadRewardVideo);
    });
    _sdk += reward.onDisplayed.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] RewardedVideoOnAdDisplayed. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        RewardedVideoShowedEvent();
    });
    _sdk += reward.onDisplayFailed.Connect(
        [this, name](const std::string& unit, const ErrorInfo& e, const AdInfo& info) {
            DebugLog(
                fmt::format("[{0}] RewardedVideoOnAdDisplayedFailed. adUnitId:{1} Error:{2} "
                            "Info:{3}",
                            name, unit, e.ToString(), info.ToString()));
            RewardedVideoShowFailedEvent(CodeName(e));
            LoadRewardVideo();
        });
    _sdk += reward.onClicked.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] RewardedVideoOnAdClicked. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        RewardedVideoClickedEvent();
    });
    _sdk += reward.onRevenuePaid.Connect(
        [this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
    _sdk += reward.onReviewCreativeIdGenerated.Connect(
        [this, name](const std::string& unit, const std::string& creative, const AdInfo& info) {
            DebugLog(
                fmt::format("[{0}] OnAdReviewCreativeIdGeneratedEvent. Str:{1} Str2:{2} "
                            "Info:{3}",
                            name, unit, creative, info.ToString()));
        });
    _sdk += reward.onReceivedReward.Connect(
        [this, name](const std::string& unit, const mediation::Reward& r, const AdInfo& info) {
            DebugLog(
                fmt::format("[{0}] RewardedVideoOnAdReceivedReward. adUnitId:{1} Reward:{2} "
                            "Info:{3}",
                            name, unit, r.ToString(), info.ToString()));
            // The reward is granted from this callback and not from onHidden, so a video hidden
            // without it raises only the closed event.
            RewardedVideoEndedEvent(info.revenue);
            RewardedVideoRewardedEvent();
        });
    _sdk += reward.onHidden.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] RewardedVideoOnAdHidden. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        RewardedVideoClosedEvent();
        LoadRewardVideo();
    });

    auto& banner = Sdk::Banner();
    _sdk += banner.onLoaded.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] BannerOnAdLoaded. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        BannerLoadSuccessEvent();
    });
    // A failed banner load is only reported. The banner has no failure counter or loading flag and
    // never goes through Retry.
    _sdk += banner.onLoadFailed.Connect([this, name](const std::string& unit, const ErrorInfo& e) {
        DebugLog(fmt::format("[{0}] BannerOnAdLoadFailed. adUnitId:{1} Error:{2}", name, unit,
                             e.ToString()));
        BannerLoadFailedEvent(CodeName(e));
    });
    _sdk += banner.onClicked.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] BannerOnAdClicked. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        BannerClickedEvent();
    });
    _sdk += banner.onRevenuePaid.Connect(
        [this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
    _sdk += banner.onExpanded.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] OnBannerAdExpandedEvent. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
    });
    _sdk += banner.onCollapsed.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] OnBannerAdCollapsedEvent. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
    });

    // The app-open handlers raise no channel events. They only keep the counter and the flag up to
    // date and arrange the next load.
    auto& open = Sdk::AppOpen();
    _sdk += open.onLoaded.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] AppOpenOnAdLoaded. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        _appOpenAdReloadNum = 0;
        _appOpenAdLoading = false;
    });
    _sdk += open.onLoadFailed.Connect([this, name](const std::string& unit, const ErrorInfo& e) {
        DebugLog("[" + name + "] AppOpenOnAdLoadFailed. adUnitId:" + unit + " Error:" + e.message);
        _appOpenAdLoading = false;
        ++_appOpenAdReloadNum;
        const float delay = ReloadDelay(_appOpenAdReloadNum);
        engine::Log::Info(fmt::format("[{0}] ReLoad AppOpenAd After {1}s ...", name, delay));
        Retry(&AdChannel_Max::LoadAppOpenAd);
    });
    _sdk += open.onHidden.Connect([this, name](const std::string& unit, const AdInfo& info) {
        DebugLog(fmt::format("[{0}] AppOpenOnAdHidden. adUnitId:{1} Info:{2}", name, unit,
                             info.ToString()));
        LoadAppOpenAd();
    });
}

// Picks the failure counter by comparing the member pointer with the two named loaders; whatever
// else is passed uses the app-open counter, so a further ad format needs its own case here. With
// two failed rewarded loads the wait is 4 seconds.
void AdChannel_Max::Retry(void (AdChannel_Max::*load)()) {
    const int failures = load == &AdChannel_Max::LoadInterstitial  ? _interstitialAdReloadNum
                         : load == &AdChannel_Max::LoadRewardVideo ? _rewardVideoAdReloadNum
                                                                   : _appOpenAdReloadNum;
    std::weak_ptr<bool> alive = _alive;
    AdTimers::DelayDoAction(ReloadDelay(failures), [this, alive, load] {
        // The load function checks its own loading flag again, so a timer that fires while another
        // request is running changes nothing.
        if (alive.lock()) (this->*load)();
    });
}

void AdChannel_Max::SdkInitSuccessEvent() {
    engine::Log::Info("[" + channelName() + "] InitializationCompleted.");
    // Both debugging aids are switched on only when the configuration asks for debugging, before
    // the first ad object is created.
    if (isDebug) {
        Sdk::SetCreativeDebuggerEnabled(true);
        Sdk::SetVerboseLogging(true);
    }
    CreateBannerAd();
    AdChannel::SdkInitSuccessEvent();
    // LoadAppOpenAd does nothing unless initialized() is true, so it runs after the base has
    // handled the success. CreateBannerAd has no such check and can go first.
    LoadAppOpenAd();
}

// Sets up the banner without showing it; that is left to DisplayBanner. Refreshing is stopped
// before the banner exists, so with bannerAutoRefresh off it is already disabled at creation. The
// background has zero alpha and is therefore fully transparent.
void AdChannel_Max::CreateBannerAd() {
    const std::string& unit = _adConfig.Id_Banner();
    if (!AdManager::currentSetting().bannerAutoRefresh) Sdk::StopBannerAutoRefresh(unit);
    Sdk::CreateBanner(unit, mediation::BannerPosition::BottomCenter);
    Sdk::SetBannerExtraParameter(unit, "adaptive_banner", "false");
    Sdk::SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 0});
}

void AdChannel_Max::ShowDebuggerUI() {
    AdChannel::ShowDebuggerUI();
    Sdk::ShowMediationDebugger();
}

// The empty body means that pausing and resuming change nothing in this channel.
void AdChannel_Max::OnApplicationPause(bool) {}

// A call made before initialization is dropped, not remembered, so the caller has to repeat it
// later. The three banner methods below follow the same rule.
void AdChannel_Max::LoadBanner() {
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] LoadBanner...");
    Sdk::LoadBanner(_adConfig.Id_Banner());
}

void AdChannel_Max::DisplayBanner() {
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] DisplayBanner");
    Sdk::ShowBanner(_adConfig.Id_Banner());
}

void AdChannel_Max::HideBanner() {
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] HideBanner");
    Sdk::HideBanner(_adConfig.Id_Banner());
}

void AdChannel_Max::DestroyBanner() {
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] DestroyBanner");
    Sdk::DestroyBanner(_adConfig.Id_Banner());
}

// A plain query, unlike IsRewardVideoReady: it starts no load when the answer is no.
bool AdChannel_Max::IsInterstitialReady() {
    return Sdk::IsInterstitialReady(InterstitialAdId());
}

void AdChannel_Max::LoadInterstitial() {
    if (!initialized() || _interstitialAdLoading) return;
    // Set before the SDK is called. If the SDK answered during the call, setting it afterwards
    // would leave the flag on and block later loads.
    _interstitialAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadInterstitial... {1}", channelName(), _interstitialAdReloadNum));
    Sdk::LoadInterstitial(InterstitialAdId());
}

// The base learns of the scene even when the channel is not initialized and no ad appears.
// Readiness is not checked here, so callers should ask IsInterstitialReady first.
void AdChannel_Max::ShowInterstitial(std::string_view scene) {
    AdChannel::ShowInterstitial(scene);
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] ShowInterstitial...");
    Sdk::ShowInterstitial(InterstitialAdId(), scene, "");
}

bool AdChannel_Max::IsRewardVideoReady() {
    const bool ready = Sdk::IsRewardedReady(RewardVideoAdId());
    // Asking has a side effect: with no video ready and none loading, a request starts right away.
    // After a failure the flag is already clear while the retry timer still waits, so a call here
    // can load ahead of the timer. Repeated calls during a load send nothing more.
    if (!ready && !_rewardAudioAdLoading) LoadRewardVideo();
    return ready;
}

void AdChannel_Max::LoadRewardVideo() {
    if (!initialized() || _rewardAudioAdLoading) return;
    _rewardAudioAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadRewardVideo... {1}", channelName(), _rewardVideoAdReloadNum));
    Sdk::LoadRewarded(RewardVideoAdId());
}

// Follows the same order as ShowInterstitial: the base is told first, then the initialization
// check decides whether the SDK is asked.
void AdChannel_Max::ShowRewardVideo(std::string_view scene) {
    AdChannel::ShowRewardVideo(scene);
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] ShowRewardVideo...");
    Sdk::ShowRewarded(RewardVideoAdId(), scene, "");
}

void AdChannel_Max::LoadAppOpenAd() {
    // An empty unit id switches the app-open format off: no request is sent, and ShowAppOpenAd
    // turns to the interstitial instead.
    if (!initialized() || _appOpenAdLoading || AppOpenAdId().empty()) return;
    _appOpenAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadAppOpenAd... {1}", channelName(), _appOpenAdReloadNum));
    Sdk::LoadAppOpen(AppOpenAdId());
}

// With a unit id, a ready ad is shown; if none is ready, this call only starts a load and displays
// nothing, leaving the ad for a later call. Without a unit id, a ready interstitial takes its
// place under the scene "AppFocusAd", and if that is not ready either, nothing happens.
void AdChannel_Max::ShowAppOpenAd() {
    if (!initialized()) return;
    if (!AppOpenAdId().empty()) {
        if (Sdk::IsAppOpenReady(AppOpenAdId())) {
            DebugLog("[" + channelName() + "] ShowAppOpenAd...");
            Sdk::ShowAppOpen(AppOpenAdId());
        } else {
            LoadAppOpenAd();
        }
    } else if (IsInterstitialReady()) {
        ShowInterstitial("AppFocusAd");
    }
}

void AdChannel_Max::OnRevenuePaid(const std::string& unit, const AdInfo& info) {
    DebugLog(fmt::format("[{0}] OnAdRevenuePaidEvent. UnitId:{1} Info:{2}", channelName(), unit,
                         info.ToString()));
    // Banner revenue is left out of both reports unless banners are enabled in the cloud
    // configuration and the current scene is a banner scene. Lowering the case lets "BANNER" and
    // "Banner" match as well. Revenue of other formats always passes.
    if (Lower(info.adFormat) == "banner" &&
        (!Tile::CloudConfig::bannerEnabled() || !AdManager::inBannerScene()))
        return;
    // This event takes the network's own placement, whereas the attribution report below takes
    // info.placement; the two are separate fields.
    ImpressionSuccess(info.networkName, info.networkPlacement, info.adFormat, info.revenue, "USD");
    // The attribution report is an addition to the channel event, sent only when the setting is
    // on, with the same amount and currency.
    if (AppSettings::Instance().enableAdjustAnalytics) {
        attribution::AdRevenue report;
        report.source = "applovin_max_sdk";
        report.revenue = info.revenue;
        report.currency = "USD";
        report.adRevenueNetwork = info.networkName;
        report.adRevenueUnit = info.adUnitId;
        report.adRevenuePlacement = info.placement;
        attribution::Sdk::TrackAdRevenue(report);
    }
}

}  // namespace Vantor::Toolkits
