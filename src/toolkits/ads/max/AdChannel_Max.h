#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "src/toolkits/ads/AdChannel.h"
#include "src/toolkits/ads/max/AdConfig_Max.h"

namespace mediation {
struct AdInfo;
struct ErrorInfo;
struct FullScreenCallbacks;
struct Reward;
}  // namespace mediation

namespace Vantor::Toolkits {

// The channel of this build over the ad-mediation SDK: starts it with the consent flags,
// creates the bottom banner, keeps one interstitial, one rewarded video and one app-open ad
// loaded, retries failed loads after 2, 4, 8, 16, 32 and then 64 seconds, and turns the SDK's
// callbacks into the base's events. Its SDK subscriptions end with it.
class AdChannel_Max : public AdChannel {
public:
    explicit AdChannel_Max(AdConfig_Max config);

    const AdConfig_Max& adConfig() const { return _adConfig; }
    const std::string& InterstitialAdId() const { return _adConfig.Id_Interstitial(); }
    const std::string& RewardVideoAdId() const { return _adConfig.Id_Reward(); }
    const std::string& AppOpenAdId() const { return _adConfig.Id_AppOpen(); }

    void Initialize() override;
    void SdkInitSuccessEvent() override;
    void ShowDebuggerUI() override;
    void OnApplicationPause(bool pause) override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::string_view scene) override;
    bool IsRewardVideoReady() override;
    void LoadRewardVideo() override;
    void ShowRewardVideo(std::string_view scene) override;
    void LoadAppOpenAd() override;
    void ShowAppOpenAd() override;
    virtual void CreateBannerAd();

    // Seconds before the next retry after this many consecutive failures: 2^min(6, n).
    static float ReloadDelay(int failures);

private:
    struct FullScreenFormat;
    static const std::array<FullScreenFormat, 3>& FullScreenFormats();

    void RegisterCallbacks();
    void RegisterFullScreen(const FullScreenFormat& format);
    void RegisterBanner();
    void DebugLog(const std::string& text) const;
    void LogAd(const char* what, const std::string& unitId, const mediation::AdInfo& info) const;
    void OnRevenuePaid(const std::string& unitId, const mediation::AdInfo& info);
    void Retry(void (AdChannel_Max::*load)(), int failures);

    AdConfig_Max _adConfig;
    int _interstitialAdReloadNum = 0;
    int _rewardVideoAdReloadNum = 0;
    int _appOpenAdReloadNum = 0;
    bool _interstitialAdLoading = false;
    bool _rewardAudioAdLoading = false;
    bool _appOpenAdLoading = false;
    engine::ConnectionBag _sdk;
    // Delayed retries check it, so a retry that outlives the channel does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Vantor::Toolkits
