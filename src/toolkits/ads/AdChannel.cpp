/*
 * Supplies the default behaviour of an ad channel. A show request notes the scene and clears the
 * expected revenue; the SDK callbacks that follow report to analytics under that scene and then
 * pass control to AdManager, through a direct call or a hook its listeners subscribe to.
 * Impressions take a path of their own, where implausible revenue is stopped before it reaches the
 * revenue reports. The ad counters are cached in the object and written through to the
 * preferences.
 */
#include "src/toolkits/ads/AdChannel.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

namespace {

// The highest revenue accepted for one impression; the limit itself still passes.
constexpr double kMaxRevenue = 10.0;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void Event(std::string_view name, const AnalyticsArgs& args = {}) {
    GameAnalytics::LogEvent_Firebase(name, args);
}

}  // namespace

int AdChannel::nuInterstitialAdCount() {
    // A negative cache means not read yet. A missing preference gives 0, which then counts as
    // read.
    if (_nuInterstitialAdCount < 0)
        _nuInterstitialAdCount = engine::Preferences::GetInt("nu_i_ad_cnt", 0);
    return _nuInterstitialAdCount;
}

void AdChannel::SetnuInterstitialAdCount(int value) {
    // The cache changes along with the preference, so the getter returns the new value without
    // reading it back. Save runs on every change, so avoid calling this in a tight loop.
    _nuInterstitialAdCount = value;
    engine::Preferences::SetInt("nu_i_ad_cnt", value);
    engine::Preferences::Save();
}

int AdChannel::nuRewardAdCount() {
    if (_nuRewardAdCount < 0) _nuRewardAdCount = engine::Preferences::GetInt("nu_r_ad_cnt", 0);
    return _nuRewardAdCount;
}

void AdChannel::SetnuRewardAdCount(int value) {
    _nuRewardAdCount = value;
    engine::Preferences::SetInt("nu_r_ad_cnt", value);
    engine::Preferences::Save();
}

void AdChannel::OnApplicationPause(bool) {}

void AdChannel::ShowDebuggerUI() {
    engine::Log::Info("ShowDebuggerUI...");
}

int AdChannel::GetBannerHeight() {
    return 168;
}

// Clears the estimate of the previous ad. An override that sets an estimate has to do so after
// calling this base version, or it is lost.
void AdChannel::ShowInterstitial(std::string_view scene) {
    _interstitialAdScene = std::string(scene);
    _interstitialAdRevenue = 0;
}

// The comparison includes equality, so a target of 0 passes even right after a show request has
// cleared the estimate.
bool AdChannel::CheckInterstitialRevenue(float target) {
    return _interstitialAdRevenue >= target;
}

// The scene stays until the next request, so the show and click callbacks, which arrive later
// without one, can still name it.
void AdChannel::ShowRewardVideo(std::string_view scene) {
    _rewardedAdScene = std::string(scene);
    _rewardAdRevenue = 0;
}

bool AdChannel::CheckRewardRevenue(float target) {
    return _rewardAdRevenue >= target;
}

void AdChannel::SdkInitSuccessEvent() {
    // Ready before the policy hears of it: its banner and load requests find the channel up.
    _initialized = true;
    AdManager::SdkInitSuccessEvent();
}

void AdChannel::SdkInitFailedEvent(std::string_view) {}

void AdChannel::ImpressionSuccess(std::string_view adNetwork, std::string_view adUnitName,
                                  std::string_view adType, double revenue,
                                  std::string_view currency, std::optional<double>) {
    // An impression of 10.5 is logged for diagnosis and goes no further: no impression event, no
    // revenue total, no banner_show. One of exactly 10 is processed normally.
    if (revenue > kMaxRevenue) {
        GameAnalytics::CrashlyticsLog(
            fmt::format("ErrorRevenue. {0}={1} Network:{2} Unit:{3} Type:{4}", currency, revenue,
                        adNetwork, adUnitName, adType));
        return;
    }
    GameAnalytics::OnImpressionSuccessEvent(_channelName, adNetwork, adUnitName, adType, revenue,
                                            currency);
    AnalyticsHelper::OnGetRevenue(revenue);
    // Banner views are counted from impressions, and only while AdManager reports a banner scene.
    // The type is compared in lower case, so "BANNER" and "Banner" match too.
    if (Lower(adType) == "banner" && AdManager::inBannerScene()) Event("banner_show");
}

void AdChannel::RewardedVideoLoadedEvent() {
    Event("rewardvideo_loaded");
}

void AdChannel::RewardedVideoLoadFailedEvent(std::string_view error) {
    Event("rewardvideo_loaded_failed", {"reason", std::string(error)});
}

// The event is logged before the hook runs, so whatever a listener logs in response comes after
// it.
void AdChannel::RewardedVideoShowedEvent() {
    Event("video_show", {"scene", _rewardedAdScene});
    AdManager::onRewardAdShow.Invoke(_rewardedAdScene);
}

// The reason goes to analytics only; AdManager learns just that the show failed.
void AdChannel::RewardedVideoShowFailedEvent(std::string_view error) {
    Event("rewardvideo_show_failed", {"reason", std::string(error)});
    AdManager::RewardedVideoShowFailedEvent();
}

void AdChannel::RewardedVideoEndedEvent(double) {}

void AdChannel::RewardedVideoClosedEvent() {
    AdManager::RewardedVideoClosedEvent();
}

// Reward and close are forwarded separately, in whatever order the SDK reports them; nothing here
// pairs them or holds one back for the other.
void AdChannel::RewardedVideoRewardedEvent() {
    AdManager::RewardedVideoRewardedEvent();
}

void AdChannel::RewardedVideoClickedEvent() {
    Event("video_tap");
    AdManager::onRewardAdClick.Invoke(_rewardedAdScene);
}

void AdChannel::InterstitialAdShowFailedEvent(std::string_view error) {
    Event("interstitial_show_failed", {"reason", std::string(error)});
    AdManager::InterstitialAdShowFailedEvent();
}

void AdChannel::InterstitialAdLoadedEvent() {
    Event("interstitial_loaded");
}

void AdChannel::InterstitialAdLoadFailedEvent(std::string_view error) {
    Event("interstitial_load_failed", {"reason", std::string(error)});
}

void AdChannel::InterstitialAdClickedEvent() {
    Event("interstitial_tap");
    AdManager::onInterstitialAdClick.Invoke(_interstitialAdScene);
}

void AdChannel::InterstitialAdShowedEvent() {
    Event("interstitial_show", {"scene", _interstitialAdScene});
    AdManager::onInterstitialAdShow.Invoke(_interstitialAdScene);
}

// The revenue argument is ignored here; a channel that needs it has to override this.
void AdChannel::InterstitialAdClosedEvent(double) {
    AdManager::InterstitialAdClosedEvent();
}

void AdChannel::BannerClickedEvent() {
    Event("banner_tap");
    AdManager::onBannerClick.Invoke();
}

void AdChannel::BannerLoadSuccessEvent() {
    Event("banner_loaded");
    AdManager::BannerLoadSuccessEvent();
}

void AdChannel::BannerLoadFailedEvent(std::string_view error) {
    Event("banner_load_failed", {"reason", std::string(error)});
    AdManager::BannerLoadFailedEvent(error, false);
}

// Passed on through the hook alone, with no analytics event and no check whether the state really
// changed.
void AdChannel::RewardedVideoAvailabilityChanged(bool ready) {
    AdManager::onRewardedVideoAvailabilityChanged.Invoke(ready);
}

}  // namespace Vantor::Toolkits
