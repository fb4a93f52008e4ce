/*
 * Runs the new-user ads beside the mediation: version 1 offers app-open and interstitial ads until
 * one has been shown, and version 2 offers interstitials gated by day. Initialize picks the
 * version from the remote switches and the stored progress, builds and binds the slots and starts
 * the SDK, whose answer begins the loading. Slot callbacks then save progress in Preferences and
 * release the waiting caller. The static methods reach the component through _instance and show
 * nothing when there is none.
 */
#include "src/toolkits/ads/admob/AdChannel_AdmobEx.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "sdk/ads/network/NetworkAds.h"
#include "sdk/attribution/Attribution.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/ads/admob/AdBase.h"
#include "src/toolkits/ads/admob/AdDebuger.h"
#include "src/toolkits/ads/admob/AdmobAppOpenAd.h"
#include "src/toolkits/ads/admob/AdmobInterstitialAd.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/DateText.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Ad::Admob {

using engine::Preferences;
using Tile::CloudConfig;
using Toolkits::GameAnalytics;

namespace {

// These keys hold the player's progress between runs, so renaming one would make a returning
// player start that part again.
constexpr const char* kShowed = "nu_showed";
constexpr const char* kV2Date = "nv_v2_date";
constexpr const char* kV2Index = "nu_v2_index";

void Event(std::string_view name) {
    GameAnalytics::LogEvent_Firebase(name);
}

// Emptied before the call, so a callback runs at most once and one stored from inside it survives.
// The explicit nullptr is needed because a moved-from std::function is left in an unspecified
// state.
void Invoke(std::function<void()>& callback) {
    auto call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

// A V2 day is free when no V2 interstitial closed yet, or the last one closed before today.
bool V2DayFree() {
    const std::string stored = Preferences::GetString(kV2Date);
    if (stored.empty()) return true;
    const auto date = Toolkits::ParseDateTime(stored);
    // A stored date that cannot be parsed counts as a day already used.
    return date && Toolkits::DaysBetweenDates(*date, Toolkits::AnalyticsClock::Now()) > 0;
}

}  // namespace

AdChannel_AdmobEx::AdChannel_AdmobEx() = default;

AdChannel_AdmobEx::~AdChannel_AdmobEx() {
    if (_instance == this) _instance = nullptr;
}

void AdChannel_AdmobEx::ResetStatics() {
    _instance = nullptr;
}

void AdChannel_AdmobEx::Awake() {
    _instance = this;
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    // Without AutoInit the start waits for the remote config's update, because the choice of
    // version reads its switches.
    if (AutoInit)
        Initialize();
    else
        _remoteUpdate = CloudConfig::onUpdateEvent().Connect([this] { Initialize(); });
}

// With both switches on, nu_showed at 0 gives version 1, and nu_showed at 1 gives version 2 on a
// free day. If neither branch is taken _version keeps its value, and at 0 the component removes
// itself.
void AdChannel_AdmobEx::Initialize() {
    if (CloudConfig::newUserV1() && Preferences::GetInt(kShowed, 0) == 0)
        _version = 1;
    else if (CloudConfig::newUserV2() && V2DayFree())
        _version = 2;
    engine::Log::Info(fmt::format("AdmobEx V:{0}", _version));
    // Must be set before the slots below are made, since a slot takes its test or live unit from
    // this flag at creation.
    AdBase::IsTest = IsTest;
    AdDebuger::logEnabled = IsDebug;
    if (_version == 0) {
        _remoteUpdate = {};
        if (_instance == this) _instance = nullptr;
        engine::Destroy(&gameObject());
        return;
    }
    if (_version == 1) {
        if (!AdUnitId_AppOpen_H.empty()) {
            appOpenAdHigh = std::make_unique<AdmobAppOpenAd>(AdUnitId_AppOpen_H);
            BindAppOpen(*appOpenAdHigh);
        }
        if (!AdUnitId_AppOpen_All.empty()) {
            appOpenAdAll = std::make_unique<AdmobAppOpenAd>(AdUnitId_AppOpen_All);
            BindAppOpen(*appOpenAdAll);
        }
        interstitialAd = std::make_unique<AdmobInterstitialAd>(AdUnitId_IS_H);
        BindInterstitial();
    } else if (_version == 2 && !ReadyV2InterstitialAd()) {
        // The stored index lies outside the unit list, so there is nothing to load and the SDK is
        // not started.
        return;
    }
    engine::Log::Info("[AdmobEx] Initialize...");
    Event("nu_start");
    // The SDK may answer after this component is gone. The weak pointer lets the callback find
    // that out without touching this.
    std::weak_ptr<bool> alive = _alive;
    adnetwork::MobileAds::Initialize([this, alive] {
        if (alive.lock()) OnSdkStarted();
    });
}

// Takes the unit at the stored index, which grows by one with each version 2 close. With three
// units, indexes 0 to 2 give a slot and 3 returns false.
bool AdChannel_AdmobEx::ReadyV2InterstitialAd() {
    const int index = Preferences::GetInt(kV2Index, 0);
    if (index < 0 || static_cast<size_t>(index) >= AdUnitIds.size()) return false;
    interstitialAd = std::make_unique<AdmobInterstitialAd>(AdUnitIds[static_cast<size_t>(index)]);
    BindInterstitial();
    return true;
}

// Of the two app-open slots only the high one is loaded here; the other waits until the high one
// fails.
void AdChannel_AdmobEx::OnSdkStarted() {
    engine::Log::Info("[AdmobEx] Initialized.");
    Event("nu_sdk_inited");
    // Each format exists only when the settings give it an ad unit.
    if (appOpenAdHigh) appOpenAdHigh->LoadAd();
    if (interstitialAd) interstitialAd->LoadAd();
}

void AdChannel_AdmobEx::BindInterstitial() {
    AdmobInterstitialAd& slot = *interstitialAd;
    slot.onLoaded = [this] {
        Event(_version == 2 ? "nu_v2_interstitial_loaded" : "nu_interstitial_loaded");
    };
    slot.onClose = [this] { OnInterstitialClosed(); };
    slot.onShow = [this] { OnInterstitialShown(); };
    // A failed show is handled as a close, so the caller is released; in version 2 it also uses up
    // the unit and the day.
    slot.onShowFailed = [this](const std::string&) { OnInterstitialClosed(); };
    slot.onImpression = [this](const std::string& source, const std::string& type,
                               const std::string& unit, double revenue,
                               const std::string& currency) {
        OnImpression(source, type, unit, revenue, currency);
    };
}

// The load handlers capture the slot itself, so OnAppOpenLoadFailed can tell which of the two
// failed.
void AdChannel_AdmobEx::BindAppOpen(AdmobAppOpenAd& slot) {
    slot.onLoaded = [this, &slot] { OnAppOpenLoaded(slot); };
    slot.onLoadFailed = [this, &slot](const std::string&) { OnAppOpenLoadFailed(slot); };
    slot.onClose = [this] { EndAppOpen(); };
    slot.onShow = [this] { OnAppOpenShown(); };
    slot.onShowFailed = [this](const std::string&) { EndAppOpen(); };
    slot.onImpression = [this](const std::string& source, const std::string& type,
                               const std::string& unit, double revenue,
                               const std::string& currency) {
        OnImpression(source, type, unit, revenue, currency);
    };
}

// The flag and the callback are set before Initialize, so a load that answers quickly finds the
// caller waiting.
void AdChannel_AdmobEx::WaitingAppOpenAd(std::function<void()> callback) {
    needAppOpenAd = true;
    _appOpenAdCallback = std::move(callback);
    Initialize();
}

// Limits the wait for an app-open ad: with waitingTime at 5, the callback runs in the first frame
// that brings the sum to 5 seconds. An ad that loads later is not shown from OnAppOpenLoaded,
// because the flag is down.
void AdChannel_AdmobEx::Update() {
    if (!needAppOpenAd) return;
    runTime += engine::Time::deltaTime();
    if (runTime < waitingTime) return;
    needAppOpenAd = false;
    Invoke(_appOpenAdCallback);
}

void AdChannel_AdmobEx::OnAppOpenLoaded(AdmobAppOpenAd& slot) {
    Event("nu_appopen_loaded");
    if (!needAppOpenAd) return;
    // Stops the countdown in Update, which would otherwise release the caller while the ad is on
    // screen. EndAppOpen releases it when the ad closes or fails to show.
    needAppOpenAd = false;
    if (CloudConfig::newUserV1())
        slot.ShowAd();
    else
        Invoke(_appOpenAdCallback);
}

// The flag stays up while the fallback slot loads, so the same countdown goes on. The caller is
// released once the fallback has failed too, or at once if there is none.
void AdChannel_AdmobEx::OnAppOpenLoadFailed(AdmobAppOpenAd& slot) {
    if (!needAppOpenAd) return;
    if (&slot == appOpenAdHigh.get() && appOpenAdAll) {
        appOpenAdAll->LoadAd();
        return;
    }
    needAppOpenAd = false;
    Invoke(_appOpenAdCallback);
}

void AdChannel_AdmobEx::OnAppOpenShown() {
    // Saved at the show and not at the close, so a player who quits during the ad is not put in
    // version 1 again at the next start.
    Preferences::SetInt(kShowed, 1);
    Preferences::Save();
    Event("nu_appopen_show");
}

void AdChannel_AdmobEx::EndAppOpen() {
    needAppOpenAd = false;
    Invoke(_appOpenAdCallback);
}

void AdChannel_AdmobEx::OnInterstitialShown() {
    Preferences::SetInt(kShowed, 1);
    Preferences::Save();
    Event(_version == 2 ? "nu_v2_interstitial_show" : "nu_interstitial_show");
}

// The caller is released first. A version 1 close then moves on to version 2 within the same run,
// while a version 2 close stores the next index and today's date, which V2DayFree reads at a later
// start.
void AdChannel_AdmobEx::OnInterstitialClosed() {
    Invoke(_interstitialAdCallback);
    if (!CloudConfig::newUserV2()) return;
    if (_version == 1) {
        _version = 2;
        if (ReadyV2InterstitialAd()) interstitialAd->LoadAd();
    } else if (_version == 2) {
        Preferences::SetInt(kV2Index, Preferences::GetInt(kV2Index, 0) + 1);
        Preferences::SetString(kV2Date, Toolkits::FormatDate(Toolkits::AnalyticsClock::Now()));
        Preferences::Save();
    }
}

void AdChannel_AdmobEx::OnImpression(const std::string& adSource, const std::string& adType,
                                     const std::string& adUnit, double revenue,
                                     const std::string& currency) {
    // An ad type of "Interstitial" becomes "Interstitial_NU" in version 1 and "Interstitial_NU_V2"
    // in version 2, which keeps the stages apart in the revenue reports.
    std::string format = adType + "_NU";
    if (_version == 2) format += "_V2";
    // Test impressions go to neither analytics nor attribution, so they do not add to the reported
    // revenue.
    if (!IsTest) {
        GameAnalytics::OnImpressionSuccessEvent("AdmobEx", adSource, adUnit, format, revenue,
                                                currency);
        attribution::AdRevenue report;
        report.source = "admob_sdk";
        report.revenue = revenue;
        report.currency = currency;
        report.adRevenueNetwork = adSource;
        report.adRevenueUnit = adUnit;
        report.adRevenuePlacement = format;
        attribution::Sdk::TrackAdRevenue(report);
    }
    if (IsDebug)
        engine::Log::Info(fmt::format(
            "ad_impression (ad_source={0}, ad_unit_name={1}, ad_format={2}, currency={3}, "
            "value={4})",
            adSource, adUnit, format, currency, revenue));
}

bool AdChannel_AdmobEx::IsInterstitialReady() {
    return _instance && _instance->interstitialAd && _instance->interstitialAd->IsReady();
}

// A refused call drops the callback without running it, so AdManager checks the switch and the
// readiness before it marks the screen busy.
void AdChannel_AdmobEx::ShowInterstitialAd(std::function<void()> callback) {
    if (!_instance || !CloudConfig::newUserV1() || !IsInterstitialReady()) return;
    _instance->_interstitialAdCallback = std::move(callback);
    _instance->interstitialAd->ShowAd();
}

// False means that nothing was started and the callback was not kept, which lets AdManager go on
// to the mediation. True means only that the show was requested; its end comes through the
// callback.
bool AdChannel_AdmobEx::ShowInterstitialAdV2(std::function<void()> callback) {
    if (!_instance || !CloudConfig::newUserV2() || !IsInterstitialReady()) return false;
    _instance->_interstitialAdCallback = std::move(callback);
    _instance->interstitialAd->ShowAd();
    return true;
}

// Only the high slot counts here; the fallback slot is shown solely from OnAppOpenLoaded.
bool AdChannel_AdmobEx::IsAppOpenAdReady() {
    return _instance && _instance->appOpenAdHigh && _instance->appOpenAdHigh->IsReady();
}

void AdChannel_AdmobEx::ShowAppOpenAd(std::function<void()> callback) {
    if (!_instance) return;
    _instance->needAppOpenAd = false;
    if (!IsAppOpenAdReady()) return;
    _instance->_appOpenAdCallback = std::move(callback);
    _instance->appOpenAdHigh->ShowAd();
}

}  // namespace Vantor::Ad::Admob

TILEVO_REGISTER_RESET(Vantor::Ad::Admob::AdChannel_AdmobEx);
