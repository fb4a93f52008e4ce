#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/network/NetworkAds.h"
#include "src/toolkits/ads/admob/AdBase.h"

namespace Vantor::Ad::Admob {

// What the two full-screen slots share: the unit id, the loaded SDK ad and its callbacks. The
// kinds differ only in their texts and in whether a failed load is retried.
class AdmobFullScreenAd : public AdBase {
public:
    bool IsReady() override;
    void LoadAd() override;
    void ShowAd() override;

    const std::string& adUnitId() const { return _adUnitId; }

    // The log texts and impression type of one kind.
    struct Texts {
        const char* loading;         // "Loading the interstitial ad."
        const char* loadFailed;      // "interstitial ad failed to load an ad with error : "
        const char* loaded;          // "Interstitial ad loaded with response : "
        const char* paid;            // "Interstitial ad paid {0} {1}."
        const char* clicked;         // "Interstitial ad was clicked."
        const char* opened;          // "Interstitial ad full screen content opened."
        const char* closed;          // "Interstitial ad full screen content closed."
        const char* openFailed;      // "Interstitial ad failed to open full screen content ..."
        const char* notReady;        // "Interstitial ad is not ready yet."
        const char* showing;         // "Showing interstitial ad."
        const char* impressionType;  // "Interstitial"
    };

protected:
    AdmobFullScreenAd(adnetwork::Format format, const std::string& adUnitId, const Texts& texts,
                      bool reloadOnFailure);

private:
    void Register();

    adnetwork::Format _format;
    std::string _adUnitId;
    const Texts& _texts;
    bool _reloadOnFailure;
    std::shared_ptr<adnetwork::FullScreenAd> _ad;
    // The loaded ad's callbacks; a new ad replaces them.
    engine::ConnectionBag _adConnections;
};

}  // namespace Vantor::Ad::Admob
