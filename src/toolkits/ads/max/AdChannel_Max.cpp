/*
 * Bridges the mediation SDK and the channel's own ad events. Initialize subscribes to the SDK's
 * callbacks, sets consent and starts the SDK; its success callback then creates the banner and
 * loads the app-open ad. The three full-screen formats share one set of handlers, driven by a
 * table that names each format's texts, load state and events. A per-format loading flag keeps
 * requests from overlapping, and a failure counter sets the wait before the next try. Closing a
 * full-screen ad starts the next load, and paid impressions pass through OnRevenuePaid to the base
 * and to attribution.
 */
#include "src/toolkits/ads/max/AdChannel_Max.h"

#include <algorithm>
#include <array>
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

std::string LowerFormat(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string CodeName(const ErrorInfo& error) {
    return std::string(mediation::ErrorCodeName(error.code));
}

}  // namespace

// The config is moved into the member first, so the debug switch has to be read from _adConfig and
// not from the emptied parameter. The same switch later turns on the SDK's verbose logging and
// creative debugger.
AdChannel_Max::AdChannel_Max(AdConfig_Max config) : _adConfig(std::move(config)) {
    SetchannelName("ApplovinMax");
    isDebug = _adConfig.enabledDebug;
}

float AdChannel_Max::ReloadDelay(int failures) {
    // The cap on the exponent holds the wait at 64 seconds: 1 failure gives 2, 3 give 8, and both
    // 6 and 10 give 64.
    return std::pow(2.0f, static_cast<float>(std::min(6, failures)));
}

void AdChannel_Max::DebugLog(const std::string& text) const {
    if (isDebug) engine::Log::Info(text);
}

void AdChannel_Max::Initialize() {
    engine::Log::Info("[" + channelName() + "] Initialize...");
    // Callbacks are connected before Sdk::Start at the end, so the start result and early ad
    // events find their handlers in place.
    RegisterCallbacks();
    const AppSettings& settings = AppSettings::Instance();
    // With GDPR handling on, the flags are set only once a nonzero acceptance is stored; a missing
    // entry reads as 0 and leaves them untouched. With it off, they are set on every call. Either
    // way this happens before the SDK starts.
    if (!settings.enableGDPR || engine::Preferences::GetInt("AcceptGdprRule", 0) != 0) {
        Sdk::SetUserConsent(true);
        Sdk::SetAgeRestrictedUser(false);
        Sdk::SetDoNotSell(false);
    }
    Sdk::SetUserId(engine::Application::DeviceUniqueIdentifier());
    Sdk::Start();
}

// What tells one full-screen format from another: its words in the debug log, its load state
// and the base's events its callbacks raise. Without display words only loads, failures and
// closes are connected.
struct AdChannel_Max::FullScreenFormat {
    // Gives the SDK's callback set for this format; it is called when the handlers are registered,
    // not when the table is built.
    mediation::FullScreenCallbacks& (*callbacks)();
    // True adds the handler for an earned reward.
    bool rewards;
    const char* loaded;
    const char* loadFailed;
    const char* displayed;
    const char* displayFailed;
    const char* clicked;
    const char* hidden;
    const char* reloadName;
    // Pointers to members let one handler update the counter and flag of its own format on
    // whichever channel it serves. They must match the ones that the load method below uses, or
    // the flag would never be cleared and later loads would be refused.
    int AdChannel_Max::*reloadNum;
    bool AdChannel_Max::*loading;
    void (AdChannel_Max::*load)();
    std::string (*errorText)(const ErrorInfo&);
    void (*onLoaded)(AdChannel_Max&, const AdInfo&);
    void (*onLoadFailed)(AdChannel_Max&, const ErrorInfo&);
    // The three display events are called without a null check, so they may be null only when
    // displayed is null too. The onLoaded, onLoadFailed and onHidden entries are checked at each
    // call and may be null on their own.
    void (AdChannel::*onDisplayed)();
    void (AdChannel::*onDisplayFailed)(std::string_view);
    void (AdChannel::*onClicked)();
    void (*onHidden)(AdChannel_Max&, const AdInfo&);
};

const std::array<AdChannel_Max::FullScreenFormat, 3>& AdChannel_Max::FullScreenFormats() {
    // The table is static because the SDK handlers keep references to its entries long after
    // registration.
    static const std::array<FullScreenFormat, 3> formats{{
        {&Sdk::Interstitial, false, "InterstitialAdLoad", "InterstitialAdLoadFailed",
         "InterstitialAdDisplayed", "InterstitialAdDisplayedFailed", "InterstitialAdClicked",
         "InterstitialAdHidden", "InterstitialAd", &AdChannel_Max::_interstitialAdReloadNum,
         &AdChannel_Max::_interstitialAdLoading, &AdChannel_Max::LoadInterstitial,
         [](const ErrorInfo& e) { return e.ToString(); },
         [](AdChannel_Max& c, const AdInfo& info) {
             // The revenue is stored before the event is raised, so a listener that reads it sees
             // the value of the ad just loaded.
             c.SetinterstitialAdRevenue(info.revenue);
             c.InterstitialAdLoadedEvent();
         },
         [](AdChannel_Max& c, const ErrorInfo& e) { c.InterstitialAdLoadFailedEvent(CodeName(e)); },
         &AdChannel::InterstitialAdShowedEvent, &AdChannel::InterstitialAdShowFailedEvent,
         &AdChannel::InterstitialAdClickedEvent,
         [](AdChannel_Max& c, const AdInfo& info) { c.InterstitialAdClosedEvent(info.revenue); }},
        {&Sdk::Rewarded, true, "RewardedVideoAdLoad", "RewardedVideoAdLoadFailed",
         "RewardedVideoOnAdDisplayed", "RewardedVideoOnAdDisplayedFailed",
         "RewardedVideoOnAdClicked", "RewardedVideoOnAdHidden", "RewardedVideo",
         &AdChannel_Max::_rewardVideoAdReloadNum, &AdChannel_Max::_rewardAudioAdLoading,
         &AdChannel_Max::LoadRewardVideo, [](const ErrorInfo& e) { return e.ToString(); },
         [](AdChannel_Max& c, const AdInfo& info) {
             // Revenue and availability are both updated before the loaded event. A failed load
             // reports availability as false in the same way, ahead of its own event, and passes
             // on the error's message where the interstitial passes the code's name.
             c.SetrewardAdRevenue(info.revenue);
             c.RewardedVideoAvailabilityChanged(true);
             c.RewardedVideoLoadedEvent();
         },
         [](AdChannel_Max& c, const ErrorInfo& e) {
             c.RewardedVideoAvailabilityChanged(false);
             c.RewardedVideoLoadFailedEvent(e.message);
         },
         &AdChannel::RewardedVideoShowedEvent, &AdChannel::RewardedVideoShowFailedEvent,
         &AdChannel::RewardedVideoClickedEvent,
         [](AdChannel_Max& c, const AdInfo&) { c.RewardedVideoClosedEvent(); }},
        // The app-open ad only loads, retries and reloads once it is closed.
        {&Sdk::AppOpen, false, "AppOpenOnAdLoaded", "AppOpenOnAdLoadFailed", nullptr, nullptr,
         nullptr, "AppOpenOnAdHidden", "AppOpenAd", &AdChannel_Max::_appOpenAdReloadNum,
         &AdChannel_Max::_appOpenAdLoading, &AdChannel_Max::LoadAppOpenAd,
         [](const ErrorInfo& e) { return e.message; }, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr},
    }};
    return formats;
}

void AdChannel_Max::RegisterCallbacks() {
    // Dropping the old subscriptions first keeps a second Initialize from handling each callback
    // twice.
    _sdk.Clear();
    _sdk += Sdk::onSdkStarted().Connect([this](bool success) {
        if (success)
            SdkInitSuccessEvent();
        else
            SdkInitFailedEvent("");
    });
    for (const FullScreenFormat& format : FullScreenFormats()) RegisterFullScreen(format);
    RegisterBanner();
}

void AdChannel_Max::LogAd(const char* what, const std::string& unit, const AdInfo& info) const {
    DebugLog(fmt::format("[{0}] {1}. adUnitId:{2} Info:{3}", channelName(), what, unit,
                         info.ToString()));
}

// Connects one format's handlers to the SDK. They capture this and a reference to the table entry;
// the connections sit in _sdk, so they end with the channel.
void AdChannel_Max::RegisterFullScreen(const FullScreenFormat& f) {
    mediation::FullScreenCallbacks& ad = f.callbacks();
    _sdk += ad.onLoaded.Connect([this, &f](const std::string& unit, const AdInfo& info) {
        LogAd(f.loaded, unit, info);
        // A success ends the run of failures, so the next failure waits 2 seconds again. Counter
        // and flag are reset before the event, which lets a listener start a new load from inside
        // it.
        this->*f.reloadNum = 0;
        this->*f.loading = false;
        if (f.onLoaded) f.onLoaded(*this, info);
    });
    _sdk += ad.onLoadFailed.Connect([this, &f](const std::string& unit, const ErrorInfo& e) {
        DebugLog(fmt::format("[{0}] {1}. adUnitId:{2} Error:{3}", channelName(), f.loadFailed, unit,
                             f.errorText(e)));
        // The flag must be cleared before the retry, since the load method returns at once while
        // it is set.
        this->*f.loading = false;
        // Counting comes before the delay is worked out: the first failure makes the counter 1 and
        // the wait 2 seconds, the second makes it 2 and the wait 4. The log line and Retry use the
        // same counter.
        ++(this->*f.reloadNum);
        if (f.onLoadFailed) f.onLoadFailed(*this, e);
        // Written straight to the log, so it appears even with debug logging off.
        engine::Log::Info(fmt::format("[{0}] ReLoad {1} After {2}s ...", channelName(),
                                      f.reloadName, ReloadDelay(this->*f.reloadNum)));
        Retry(f.load, this->*f.reloadNum);
    });
    // The app-open entry has no display texts and null display events, so this test also guards
    // the member calls inside.
    if (f.displayed) {
        _sdk += ad.onDisplayed.Connect([this, &f](const std::string& unit, const AdInfo& info) {
            LogAd(f.displayed, unit, info);
            (this->*f.onDisplayed)();
        });
        // An ad that could not be shown is replaced right away, without the retry delay and
        // without raising the failure counter, which tracks load failures alone.
        _sdk += ad.onDisplayFailed.Connect(
            [this, &f](const std::string& unit, const ErrorInfo& e, const AdInfo& info) {
                DebugLog(fmt::format("[{0}] {1}. adUnitId:{2} Error:{3} Info:{4}", channelName(),
                                     f.displayFailed, unit, e.ToString(), info.ToString()));
                (this->*f.onDisplayFailed)(CodeName(e));
                (this->*f.load)();
            });
        _sdk += ad.onClicked.Connect([this, &f](const std::string& unit, const AdInfo& info) {
            LogAd(f.clicked, unit, info);
            (this->*f.onClicked)();
        });
        _sdk += ad.onRevenuePaid.Connect(
            [this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
        _sdk += ad.onReviewCreativeIdGenerated.Connect(
            [this](const std::string& unit, const std::string& creative, const AdInfo& info) {
                DebugLog(
                    fmt::format("[{0}] OnAdReviewCreativeIdGeneratedEvent. Str:{1} Str2:{2} "
                                "Info:{3}",
                                channelName(), unit, creative, info.ToString()));
            });
    }
    if (f.rewards)
        _sdk += ad.onReceivedReward.Connect(
            [this](const std::string& unit, const mediation::Reward& r, const AdInfo& info) {
                DebugLog(
                    fmt::format("[{0}] RewardedVideoOnAdReceivedReward. adUnitId:{1} Reward:{2} "
                                "Info:{3}",
                                channelName(), unit, r.ToString(), info.ToString()));
                // The ended event, which carries the revenue, goes out before the one that grants
                // the reward. Closing is reported separately by onHidden.
                RewardedVideoEndedEvent(info.revenue);
                RewardedVideoRewardedEvent();
            });
    _sdk += ad.onHidden.Connect([this, &f](const std::string& unit, const AdInfo& info) {
        LogAd(f.hidden, unit, info);
        // The closed event is raised before the next load begins. The app-open entry has no such
        // event, so for it closing just leads to the reload.
        if (f.onHidden) f.onHidden(*this, info);
        (this->*f.load)();
    });
}

// Banner handlers pass results on to the base but request nothing themselves: a failed banner load
// is reported, with no retry from this channel. Expanding and collapsing are only logged.
void AdChannel_Max::RegisterBanner() {
    auto& banner = Sdk::Banner();
    _sdk += banner.onLoaded.Connect([this](const std::string& unit, const AdInfo& info) {
        LogAd("BannerOnAdLoaded", unit, info);
        BannerLoadSuccessEvent();
    });
    _sdk += banner.onLoadFailed.Connect([this](const std::string& unit, const ErrorInfo& e) {
        DebugLog(fmt::format("[{0}] BannerOnAdLoadFailed. adUnitId:{1} Error:{2}", channelName(),
                             unit, e.ToString()));
        BannerLoadFailedEvent(CodeName(e));
    });
    _sdk += banner.onClicked.Connect([this](const std::string& unit, const AdInfo& info) {
        LogAd("BannerOnAdClicked", unit, info);
        BannerClickedEvent();
    });
    _sdk += banner.onRevenuePaid.Connect(
        [this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
    _sdk += banner.onExpanded.Connect([this](const std::string& unit, const AdInfo& info) {
        LogAd("OnBannerAdExpandedEvent", unit, info);
    });
    _sdk += banner.onCollapsed.Connect([this](const std::string& unit, const AdInfo& info) {
        LogAd("OnBannerAdCollapsedEvent", unit, info);
    });
}

// The delayed call goes through the ordinary load method, so its guards still apply: if another
// load of that format is already running when the timer fires, the retry does nothing.
void AdChannel_Max::Retry(void (AdChannel_Max::*load)(), int failures) {
    std::weak_ptr<bool> alive = _alive;
    AdTimers::DelayDoAction(ReloadDelay(failures), [this, alive, load] {
        if (alive.lock()) (this->*load)();
    });
}

// Runs from the SDK's start callback. The banner is created before the base raises its own success
// handling, and the app-open load comes last because it returns early while initialized() is
// false.
void AdChannel_Max::SdkInitSuccessEvent() {
    engine::Log::Info("[" + channelName() + "] InitializationCompleted.");
    if (isDebug) {
        Sdk::SetCreativeDebuggerEnabled(true);
        Sdk::SetVerboseLogging(true);
    }
    CreateBannerAd();
    AdChannel::SdkInitSuccessEvent();
    LoadAppOpenAd();
}

void AdChannel_Max::CreateBannerAd() {
    const std::string& unit = _adConfig.Id_Banner();
    // Auto-refresh is stopped before the banner is created, when the current ad setting has it
    // switched off.
    if (!AdManager::currentSetting().bannerAutoRefresh) Sdk::StopBannerAutoRefresh(unit);
    Sdk::CreateBanner(unit, mediation::BannerPosition::BottomCenter);
    Sdk::SetBannerExtraParameter(unit, "adaptive_banner", "false");
    // Zero alpha makes the area behind the banner fully transparent.
    Sdk::SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 0});
}

void AdChannel_Max::ShowDebuggerUI() {
    AdChannel::ShowDebuggerUI();
    Sdk::ShowMediationDebugger();
}

void AdChannel_Max::OnApplicationPause(bool) {}

// Like the other banner calls below, this is silently dropped until the channel is initialized;
// the request is not queued for later.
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

bool AdChannel_Max::IsInterstitialReady() {
    return Sdk::IsInterstitialReady(InterstitialAdId());
}

// Shared by outside callers, the delayed retry and the handlers for closed or undisplayable ads.
// The flag goes up before the SDK call and comes down in the loaded or load-failed handler, so
// overlapping calls end in one request.
void AdChannel_Max::LoadInterstitial() {
    if (!initialized() || _interstitialAdLoading) return;
    _interstitialAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadInterstitial... {1}", channelName(), _interstitialAdReloadNum));
    Sdk::LoadInterstitial(InterstitialAdId());
}

void AdChannel_Max::ShowInterstitial(std::string_view scene) {
    // The base is told of the scene even when the channel is not initialized and nothing will be
    // shown. The SDK call does not check readiness here, so callers should ask IsInterstitialReady
    // first.
    AdChannel::ShowInterstitial(scene);
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] ShowInterstitial...");
    Sdk::ShowInterstitial(InterstitialAdId(), scene, "");
}

// Asking has a side effect: when no ad is ready and none is loading, it starts a load. The answer
// is still false for that call, and a later one can turn true. A caller that polls this may
// therefore start a load before a pending retry is due.
bool AdChannel_Max::IsRewardVideoReady() {
    const bool ready = Sdk::IsRewardedReady(RewardVideoAdId());
    if (!ready && !_rewardAudioAdLoading) LoadRewardVideo();
    return ready;
}

void AdChannel_Max::LoadRewardVideo() {
    if (!initialized() || _rewardAudioAdLoading) return;
    _rewardAudioAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadRewardVideo... {1}", channelName(), _rewardVideoAdReloadNum));
    Sdk::LoadRewarded(RewardVideoAdId());
}

void AdChannel_Max::ShowRewardVideo(std::string_view scene) {
    AdChannel::ShowRewardVideo(scene);
    if (!initialized()) return;
    DebugLog("[" + channelName() + "] ShowRewardVideo...");
    Sdk::ShowRewarded(RewardVideoAdId(), scene, "");
}

void AdChannel_Max::LoadAppOpenAd() {
    // An empty app-open id means the format is not in use, so no request is made and no retry
    // chain starts.
    if (!initialized() || _appOpenAdLoading || AppOpenAdId().empty()) return;
    _appOpenAdLoading = true;
    DebugLog(fmt::format("[{0}] LoadAppOpenAd... {1}", channelName(), _appOpenAdReloadNum));
    Sdk::LoadAppOpen(AppOpenAdId());
}

// With an app-open id set, a ready ad is shown; otherwise a load is started and nothing appears
// this time. Without an id, a ready interstitial takes its place under the scene "AppFocusAd". An
// app-open ad that is merely not ready does not fall back to the interstitial.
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

// Handles paid impressions from the banner, interstitial and rewarded formats; the app-open entry
// does not connect it.
void AdChannel_Max::OnRevenuePaid(const std::string& unit, const AdInfo& info) {
    DebugLog(fmt::format("[{0}] OnAdRevenuePaidEvent. UnitId:{1} Info:{2}", channelName(), unit,
                         info.ToString()));
    // Banner revenue counts only while banners are enabled and the current scene is a banner
    // scene. The format is lowered first, so "BANNER" and "Banner" both match. For example, a
    // banner impression outside a banner scene is logged and then dropped, while an interstitial
    // one there goes on to be reported.
    if (LowerFormat(info.adFormat) == "banner" &&
        (!Tile::CloudConfig::bannerEnabled() || !AdManager::inBannerScene()))
        return;
    ImpressionSuccess(info.networkName, info.networkPlacement, info.adFormat, info.revenue, "USD");
    // Attribution receives its own report, and only when the app settings enable it. It is built
    // from the same impression, so anything filtered out above reaches neither destination. Its
    // placement comes from info.placement, whereas the base was given info.networkPlacement.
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
