/*
 * Declares the interface through which ad code drives one SDK and through which that SDK's
 * callbacks return. Loading, readiness and banner display are pure virtual, since they depend on
 * the SDK; the show calls and callbacks have base versions that keep shared state and do the
 * reporting. An override of those should normally call the base version too, or the scene, the
 * readiness flag and the events are lost.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantor::Toolkits {

// The adapter between the ad policy and one ad SDK. A concrete channel loads and shows; the
// base keeps the channel's name, its readiness, the scene and expected revenue of the ads, and
// turns each SDK callback into an analytics event, a call into the ad policy and a hook.
class AdChannel {
public:
    AdChannel() = default;
    // Virtual, so that a concrete channel can be deleted through a pointer to this base.
    virtual ~AdChannel() = default;
    AdChannel(const AdChannel&) = delete;
    AdChannel& operator=(const AdChannel&) = delete;

    bool isDebug = false;
    // Reserved; nothing sets it.
    bool isNewUserStrategy = false;

    // Becomes true in the base version of SdkInitSuccessEvent and is never reset. The flag is
    // private and has no setter, so an override that skips the base leaves the channel
    // uninitialized.
    bool initialized() const { return _initialized; }
    const std::string& channelName() const { return _channelName; }
    double interstitialAdRevenue() const { return _interstitialAdRevenue; }
    double rewardAdRevenue() const { return _rewardAdRevenue; }
    // Preference-backed counters ("nu_i_ad_cnt", "nu_r_ad_cnt"), read once and then cached.
    int nuInterstitialAdCount();
    void SetnuInterstitialAdCount(int value);
    int nuRewardAdCount();
    void SetnuRewardAdCount(int value);

    virtual void Initialize() = 0;
    virtual void OnApplicationPause(bool pause);
    virtual void ShowDebuggerUI();
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual int GetBannerHeight();
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    // The base version only records the request and displays nothing; the concrete channel has to
    // show the ad itself.
    virtual void ShowInterstitial(std::string_view scene);
    virtual bool CheckInterstitialRevenue(float target);
    virtual bool IsRewardVideoReady() = 0;
    virtual void LoadRewardVideo() = 0;
    virtual void ShowRewardVideo(std::string_view scene);
    virtual bool CheckRewardRevenue(float target);
    virtual void LoadAppOpenAd() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void SdkInitSuccessEvent();
    virtual void SdkInitFailedEvent(std::string_view error);
    // The default argument is taken from the static type of the call, so an override should repeat
    // it if it is to be called directly without a lifetime revenue.
    virtual void ImpressionSuccess(std::string_view adNetwork, std::string_view adUnitName,
                                   std::string_view adType, double revenue,
                                   std::string_view currency,
                                   std::optional<double> lifetimeRevenue = std::nullopt);

    virtual void RewardedVideoLoadedEvent();
    virtual void RewardedVideoLoadFailedEvent(std::string_view error);
    virtual void RewardedVideoShowedEvent();
    virtual void RewardedVideoShowFailedEvent(std::string_view error);
    virtual void RewardedVideoEndedEvent(double revenue);
    virtual void RewardedVideoClosedEvent();
    virtual void RewardedVideoRewardedEvent();
    virtual void RewardedVideoClickedEvent();
    virtual void InterstitialAdShowFailedEvent(std::string_view error);
    virtual void InterstitialAdLoadedEvent();
    virtual void InterstitialAdLoadFailedEvent(std::string_view error);
    virtual void InterstitialAdClickedEvent();
    virtual void InterstitialAdShowedEvent();
    virtual void InterstitialAdClosedEvent(double revenue);
    virtual void BannerClickedEvent();
    virtual void BannerLoadSuccessEvent();
    virtual void BannerLoadFailedEvent(std::string_view error);

    // Not virtual, unlike the callbacks above: a channel calls it to announce a change but cannot
    // replace it.
    void RewardedVideoAvailabilityChanged(bool ready);

protected:
    void SetchannelName(std::string name) { _channelName = std::move(name); }
    // For the channel's own estimate of the ad about to be shown, which the revenue checks compare
    // with their target.
    void SetinterstitialAdRevenue(double v) { _interstitialAdRevenue = v; }
    void SetrewardAdRevenue(double v) { _rewardAdRevenue = v; }

    // -1 marks a counter not yet loaded from the preferences; 0 is a real count, so it cannot
    // serve as the mark.
    int _nuInterstitialAdCount = -1;
    int _nuRewardAdCount = -1;
    // Written by the base show calls and read by the show and click callbacks. Empty until the
    // first request.
    std::string _interstitialAdScene;
    std::string _rewardedAdScene;

private:
    bool _initialized = false;
    // Reported with each accepted impression, so a channel should set its own name before ads run;
    // otherwise its revenue appears under this default.
    std::string _channelName = "AdChannel";
    double _interstitialAdRevenue = 0;
    double _rewardAdRevenue = 0;
};

}  // namespace Vantor::Toolkits
