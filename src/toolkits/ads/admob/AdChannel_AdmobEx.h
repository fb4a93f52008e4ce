#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vantor::Ad::Admob {

class AdmobAppOpenAd;
class AdmobInterstitialAd;

// A few ads for new players straight from the ad-network SDK, beside the mediation channel.
// V1 (remote switch newUserV1): until one such ad was seen, an interstitial and an app-open ad
// from high-value units, shown by the ad policy ahead of its gates. V2 (newUserV2): one
// interstitial per calendar day from the next unit of AdUnitIds, in place of a mediation one.
// A scene component that outlives scene changes; with neither strategy it removes itself.
class AdChannel_AdmobEx : public engine::Component {
public:
    static AdChannel_AdmobEx* instance() { return _instance; }

    std::unique_ptr<AdmobAppOpenAd> appOpenAdHigh;
    std::unique_ptr<AdmobAppOpenAd> appOpenAdAll;
    std::unique_ptr<AdmobInterstitialAd> interstitialAd;

    // Serialised values of the scene object.
    bool AutoInit = false;
    bool IsTest = true;
    bool IsDebug = true;
    std::string AdUnitId_AppOpen_H;
    std::string AdUnitId_AppOpen_All;
    std::string AdUnitId_IS_H;
    float waitingTime = 8;
    std::vector<std::string> AdUnitIds;

    float runTime = 0;
    bool needAppOpenAd = false;
    int version() const { return _version; }

    // For the ad policy; all answer false or do nothing without an instance.
    static bool IsInterstitialReady();
    static void ShowInterstitialAd(std::function<void()> callback);
    static bool ShowInterstitialAdV2(std::function<void()> callback);
    static bool IsAppOpenAdReady();
    static void ShowAppOpenAd(std::function<void()> callback);

    void Initialize();
    void WaitingAppOpenAd(std::function<void()> callback);
    bool ReadyV2InterstitialAd();

    AdChannel_AdmobEx();
    ~AdChannel_AdmobEx() override;
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSdkStarted();
    void BindInterstitial();
    void BindAppOpen(AdmobAppOpenAd& slot);
    void OnAppOpenLoaded(AdmobAppOpenAd& slot);
    void OnAppOpenLoadFailed(AdmobAppOpenAd& slot);
    void OnAppOpenShown();
    void EndAppOpen();
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnImpression(const std::string& adSource, const std::string& adType,
                      const std::string& adUnit, double revenue, const std::string& currency);

    std::function<void()> _appOpenAdCallback;
    std::function<void()> _interstitialAdCallback;
    int _version = 0;
    engine::ScopedConnection _remoteUpdate;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    static inline AdChannel_AdmobEx* _instance = nullptr;
};

}  // namespace Vantor::Ad::Admob
