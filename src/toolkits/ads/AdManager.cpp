/*
 * Decides when interstitials, rewarded videos, app-open ads and the bottom banner load and show,
 * and turns what the channels report into state changes and caller callbacks. A full-screen
 * request passes its gates, sets inAdViewScene and goes to the new-user or the mediation channel.
 * The matching closed or failed event clears that flag, and a close also stamps lastADTime, from
 * which the cool-down counts. Initialize must run before the mediation channel or the banner can
 * work, and SdkInitSuccessEvent then starts the first loads.
 */
#include "src/toolkits/ads/AdManager.h"

#include <chrono>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AdSettingInfo.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/AdChannel.h"
#include "src/toolkits/ads/AdTimers.h"
#include "src/toolkits/ads/admob/AdChannel_AdmobEx.h"
#include "src/toolkits/ads/max/AdChannel_Max.h"
#include "src/toolkits/ads/max/AdConfig_Max.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

using Tile::CloudConfig;
using NewUser = Vantor::Ad::Admob::AdChannel_AdmobEx;

namespace {

// The first loads are staggered: the banner is requested at once, the interstitial after 4 seconds
// and the video after 6.
constexpr float kInterstitialLoadDelay = 4;
constexpr float kRewardLoadDelay = 6;

LocalDateTime MinDate() {
    using namespace std::chrono;
    // A 64-bit count of nanoseconds reaches only about 292 years either side of 1970, so year 1
    // needs the coarser microseconds. A date this old keeps the cool-down from holding back the
    // first interstitial of a run.
    return time_point_cast<microseconds>(local_days{year{1} / 1 / 1});
}

double SecondsSince(LocalDateTime moment) {
    return std::chrono::duration<double>(AnalyticsClock::Now() - moment).count();
}

// Built on the first call, so it does not depend on the order in which statics of other files are
// initialised.
engine::ConnectionBag& AttributionConnections() {
    static engine::ConnectionBag bag;
    return bag;
}

}  // namespace

// Only the MAX mediation has a channel; under another, and before Initialize, there is none and
// the calls that would reach it are skipped.
std::unique_ptr<AdChannel> AdManager::_adChannel;
std::unique_ptr<FrameWork::SettingsInt> AdManager::_interstitialTodayNum;
// These starting values put lastADTime before lastPauseTime, so FocusInterstitialChance does not
// mistake a fresh run for the return from an ad.
LocalDateTime AdManager::lastADTime = MinDate();
LocalDateTime AdManager::lastPauseTime = AnalyticsClock::Now();

FrameWork::SettingsInt& AdManager::interstitialTodayNum() {
    if (!_interstitialTodayNum)
        _interstitialTodayNum = std::make_unique<FrameWork::SettingsInt>("interstitialTodayNum", 0);
    return *_interstitialTodayNum;
}

AdSettingInfo& AdManager::currentSetting() {
    // Read through each time, so a reloaded settings asset is never left dangling.
    return AppSettings::Instance().adSettingInfo;
}

// Takes effect once until ResetStatics. Under a mediation other than MAX no channel is made, yet
// _initialized still becomes true, which is why the banner methods test the channel separately.
void AdManager::Initialize() {
    if (_initialized) return;
    engine::Log::Info("AdManager Initialize...");
    if (AnalyticsHelper::isTodayFirstLogin()) interstitialTodayNum().SetVal(0);
    if (AppSettings::Instance().currentMediation == AdsMediation::MAX_APPLOVIN)
        _adChannel = std::make_unique<AdChannel_Max>(AdConfig_Max::Load());
    if (_adChannel) _adChannel->Initialize();
    // Set last, so a banner request made while the channel is still initialising is turned away by
    // BannerAllowed.
    _initialized = true;
}

// Counts down the wait for a banner's answer. Time spent offline is not counted, so a lost
// connection does not use up the wait.
void AdManager::OnUpdate() {
    if (!_adChannel || !_adChannel->initialized() || !engine::Network::IsReachable()) return;
    if (!waitingBannerLoad) return;
    waitingBannerTime -= engine::Time::deltaTime();
    if (waitingBannerTime <= 0) BannerLoadFailedEvent("", true);
}

void AdManager::OnApplicationPause(bool pause) {
    if (_adChannel) _adChannel->OnApplicationPause(pause);
    if (pause) {
        lastPauseTime = AnalyticsClock::Now();
    } else if (currentSetting().enableFocusInterstitial) {
        FocusInterstitialChance();
    }
}

// Skips are used up first, whether or not an ad was due: with focusAdIgoneNum at 2, the next two
// calls return here and the third is judged.
void AdManager::FocusInterstitialChance() {
    if (focusAdIgoneNum > 0) {
        --focusAdIgoneNum;
        return;
    }
    // An ad on screen, or one that closed while the app was away, caused this resume.
    if (inAdViewScene || lastADTime >= lastPauseTime) return;
    // The limit itself is not enough: with focusInterstitialTime at 30, an absence of exactly 30
    // seconds shows nothing and one of 31 goes on.
    if (!(SecondsSince(lastPauseTime) > currentSetting().focusInterstitialTime)) return;
    if (NewUser::IsAppOpenAdReady()) {
        inAdViewScene = true;
        NewUser::ShowAppOpenAd(&FullScreenAdClosed);
        return;
    }
    // Passing false keeps resumes out of the level count, so past the first new-user slot only the
    // cool-down can let this request through.
    ShowInterstitial("AppFocusAd", AnalyticsHelper::allPlayCount, false);
}

// Tries three sources in order: the V1 new-user ad, the V2 new-user ad, then the mediation. The
// first comes before the protection and the cool-down and so ignores both; the other two must pass
// them.
void AdManager::ShowInterstitial(std::string_view scene, int protectionValue, bool isPassLevel) {
    if (!_adChannel || inAdViewScene) return;
    // Logged before the switch is read, so the event counts chances, including those refused
    // below.
    GameAnalytics::LogEvent_Firebase("interstitial_chance", {"scene", std::string(scene)});
    if (!currentSetting().enableInterstitial) {
        engine::Log::Info("Interstitial Not Enable");
        return;
    }
    if (CloudConfig::newUserV1() && NewUser::IsInterstitialReady()) {
        inAdViewScene = true;
        NewUser::ShowInterstitialAd(&FullScreenAdClosed);
        return;
    }
    // All four conditions must hold, and -1 opts a caller out. With isSafeLevel 5 and isSafeTime
    // 300, a first-login player with 3 plays is protected 120 seconds after login, but not with 5
    // plays or after 300 seconds.
    const bool protectedCall = protectionValue != -1 &&
                               protectionValue < CloudConfig::isSafeLevel() &&
                               AnalyticsHelper::isFirstLogin() &&
                               SecondsSince(AnalyticsHelper::nowLoginTime()) <
                                   static_cast<double>(CloudConfig::isSafeTime());
    if (protectedCall) {
        engine::Log::Info("Interstitial In Protection");
        return;
    }
    // Either test is enough. With isLevel 3, the third level end passes even if the last ad closed
    // a moment ago. The count returns to 0 only when an ad is started, so if none is ready the
    // next level end qualifies too.
    if (isPassLevel) ++interstitialChance;
    const bool cooled = SecondsSince(lastADTime) >= CloudConfig::isCdTime();
    const bool frequent = isPassLevel && interstitialChance >= CloudConfig::isLevel();
    if (!cooled && !frequent) return;
    // Busy before the call: a show that fails at once calls back inside it.
    inAdViewScene = true;
    if (NewUser::ShowInterstitialAdV2(&FullScreenAdClosed)) {
        interstitialChance = 0;
        return;
    }
    // No V2 ad was started, so the screen is released again; left set, the flag would make the
    // first check refuse later requests.
    inAdViewScene = false;
    try {
        if (!_adChannel->IsInterstitialReady()) return;
        interstitialChance = 0;
        interstitialTodayNum().SetVal(interstitialTodayNum().value() + 1);
        ShowSDKInterstitial(scene);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("[AdManager] ShowInterstitial {0}: {1}", scene, e.what()));
    }
}

void AdManager::ShowSDKInterstitial(std::string_view scene) {
    inAdViewScene = true;
    // A video that closed without a reward leaves its callback in place. InterstitialAdClosedEvent
    // may pay out whatever callback is held, so a plain interstitial must start with none.
    rewardCallBack = nullptr;
    _adChannel->ShowInterstitial(scene);
}

// Zero or less turns level-end ads off. Without this test a limit of 0 would be met at each level
// end and bypass the cool-down.
void AdManager::ShowInterstitial_LevelEnd(std::string_view scene) {
    if (CloudConfig::isLevel() > 0) ShowInterstitial(scene, AnalyticsHelper::allPlayCount, true);
}

bool AdManager::IsInterstitialReady() {
    return _adChannel && _adChannel->IsInterstitialReady();
}

bool AdManager::IsRewardedVideoReady(bool useReplace) {
    if (!_adChannel) return false;
    bool ready = _adChannel->IsRewardVideoReady();
    if (!ready && useReplace && CloudConfig::isReplaceReward())
        ready = _adChannel->IsInterstitialReady();
    return ready;
}

bool AdManager::ShowRewardedVideo(std::string_view scene,
                                  std::function<void(RewardedResult)> callback) {
    if (!currentSetting().enableRewardVideo) {
        engine::Log::Info("RewardVideo Not Enable");
        return false;
    }
    if (!IsRewardedVideoReady(true)) return false;
    // Stored before the show, because a show that fails at once reports back inside the call.
    rewardCallBack = std::move(callback);
    ShowSDKRewardVideo(scene);
    return true;
}

void AdManager::ShowSDKRewardVideo(std::string_view scene) {
    if (!_adChannel) return;
    inAdViewScene = true;
    const bool rewardReady = _adChannel->IsRewardVideoReady();
    const bool worthLess = CloudConfig::isRevenueFirst() &&
                           _adChannel->rewardAdRevenue() < _adChannel->interstitialAdRevenue();
    if (!rewardReady || worthLess)
        _adChannel->ShowInterstitial(scene);
    else
        _adChannel->ShowRewardVideo(scene);
}

// The callback is copied out and cleared before it runs, so one that starts another video can
// store a new callback without losing it.
void AdManager::InvokeReward(RewardedResult result, bool clear) {
    auto callback = rewardCallBack;
    if (clear) rewardCallBack = nullptr;
    if (callback) callback(result);
}

void AdManager::RewardedVideoShowFailedEvent() {
    inAdViewScene = false;
    InvokeReward(RewardedResult::Failed, true);
}

void AdManager::RewardedVideoRewardedEvent() {
    // The video may still be on screen; only its close frees the screen.
    lastADTime = AnalyticsClock::Now();
    InvokeReward(RewardedResult::Rewarded, true);
}

// A reward reported earlier has already cleared the callback, so this close tells the caller
// nothing more. If the close comes first, the callback is kept and the caller hears Closed and
// then Rewarded.
void AdManager::RewardedVideoClosedEvent() {
    lastADTime = AnalyticsClock::Now();
    inAdViewScene = false;
    InvokeReward(RewardedResult::Closed, false);
}

void AdManager::InterstitialAdClosedEvent() {
    lastADTime = AnalyticsClock::Now();
    inAdViewScene = false;
    // A callback held here belongs to a video request that an interstitial stood in for, so
    // closing the interstitial earns the reward.
    if (CloudConfig::isReplaceReward()) InvokeReward(RewardedResult::Rewarded, true);
}

void AdManager::InterstitialAdShowFailedEvent() {
    // lastADTime stays as it was, so a failed show does not restart the cool-down.
    inAdViewScene = false;
    // An interstitial standing in for a video tells its caller, as a failed video does.
    InvokeReward(RewardedResult::Failed, true);
}

void AdManager::FullScreenAdClosed() {
    lastADTime = AnalyticsClock::Now();
    inAdViewScene = false;
}

void AdManager::SdkInitSuccessEvent() {
    GameAnalytics::LogEvent_Firebase("adsdk_init_completed");
    // Has an effect only if a screen has already asked for the banner; otherwise DisplayBanner
    // makes the request later.
    LoadBanner();
    if (currentSetting().enableInterstitial) {
        // The action looks the channel up when the delay ends, since ResetStatics may have removed
        // it by then.
        AdTimers::DelayDoAction(kInterstitialLoadDelay, [] {
            if (_adChannel) _adChannel->LoadInterstitial();
        });
    }
    if (currentSetting().enableRewardVideo) {
        AdTimers::DelayDoAction(kRewardLoadDelay, [] {
            if (_adChannel) _adChannel->LoadRewardVideo();
        });
    }
}

bool AdManager::BannerAllowed() {
    return _initialized && currentSetting().enableBanner && CloudConfig::bannerEnabled();
}

// Keeps one request open at a time. The flag and the countdown are set before the channel is
// called, so an answer given inside that call is not overwritten.
void AdManager::LoadBanner() {
    if (!BannerAllowed()) return;
    if (!_inBannerScene || waitingBannerLoad) return;
    bannerLoaded = false;
    waitingBannerLoad = true;
    waitingBannerTime = static_cast<float>(CloudConfig::bannerReloadTime());
    if (_adChannel) _adChannel->LoadBanner();
}

void AdManager::DisplayBanner() {
    // Recorded before the checks, so a later SDK start or load success knows that the screen wants
    // the banner.
    _inBannerScene = true;
    if (!BannerAllowed() || !_adChannel || !_adChannel->initialized()) return;
    if (!bannerLoaded && !waitingBannerLoad) {
        LoadBanner();
        return;
    }
    _adChannel->DisplayBanner();
}

void AdManager::HideBanner() {
    _inBannerScene = false;
    _isBannerShowing = false;
    // The remote switch is left out on purpose of BannerAllowed's test here: a banner already up
    // must still be hidden after that switch goes off.
    if (_initialized && currentSetting().enableBanner) {
        if (_adChannel) _adChannel->HideBanner();
        onBannerHide.Invoke();
    }
}

void AdManager::DestroyBanner(bool onReload) {
    if (!_initialized || !currentSetting().enableBanner || !_inBannerScene) return;
    if (_adChannel) _adChannel->DestroyBanner();
    onBannerHide.Invoke();
    // A reload keeps the scene flag, because LoadBanner refuses to retry without it.
    if (!onReload) _inBannerScene = false;
    _isBannerShowing = false;
}

void AdManager::BannerLoadSuccessEvent() {
    bannerLoaded = true;
    waitingBannerLoad = false;
    // The answer can come after the player left the banner screen. The banner is then hidden, but
    // bannerLoaded stays true and the next DisplayBanner needs no new load.
    if (!_inBannerScene || !CloudConfig::bannerEnabled()) {
        HideBanner();
        return;
    }
    if (!_isBannerShowing) {
        onBannerDisplay.Invoke(_adChannel ? _adChannel->GetBannerHeight() : 0);
        _isBannerShowing = true;
    }
    DisplayBanner();
}

// A banner already announced stays up when a later load fails. A timeout has waited
// bannerReloadTime already and retries at once, while a reported failure waits that long first.
void AdManager::BannerLoadFailedEvent(std::string_view, bool timeOut) {
    bannerLoaded = false;
    waitingBannerLoad = false;
    if (!_isBannerShowing) DestroyBanner(true);
    if (timeOut)
        LoadBanner();
    else
        AdTimers::DelayDoAction(static_cast<float>(CloudConfig::bannerReloadTime()),
                                [] { LoadBanner(); });
}

void AdManager::SubscribeAttribution() {
    auto& bag = AttributionConnections();
    // Clearing first keeps a repeated call from connecting the handlers twice and reporting each
    // event double.
    bag.Clear();
    bag += onBannerClick.Connect(&AdjustAnalytics_Game::OnBannerClick);
    bag += onInterstitialAdShow.Connect(&AdjustAnalytics_Game::OnInterstitialAdShow);
    bag += onInterstitialAdClick.Connect(&AdjustAnalytics_Game::OnInterstitialAdClick);
    bag += onRewardAdShow.Connect(&AdjustAnalytics_Game::OnRewardAdShow);
    bag += onRewardAdClick.Connect(&AdjustAnalytics_Game::OnRewardAdClick);
}

// Covers the class's static state and the attribution connections. A new static member needs its
// own line here, or its value carries over the reset.
void AdManager::ResetStatics() {
    AttributionConnections().Clear();
    _adChannel.reset();
    _interstitialTodayNum.reset();
    _initialized = false;
    inAdViewScene = false;
    _inBannerScene = false;
    _isBannerShowing = false;
    lastADTime = MinDate();
    lastPauseTime = AnalyticsClock::Now();
    rewardCallBack = nullptr;
    interstitialChance = 0;
    bannerLoaded = false;
    waitingBannerLoad = false;
    waitingBannerTime = 0;
    focusAdIgoneNum = 0;
    onBannerDisplay.Clear();
    onBannerHide.Clear();
    onBannerClick.Clear();
    onInterstitialAdShow.Clear();
    onInterstitialAdClick.Clear();
    onRewardAdShow.Clear();
    onRewardAdClick.Clear();
    onRewardedVideoAvailabilityChanged.Clear();
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AdManager);
