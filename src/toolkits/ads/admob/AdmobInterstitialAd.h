#pragma once

#include "src/toolkits/ads/admob/AdmobFullScreenAd.h"

namespace Vantor::Ad::Admob {

// The new-user interstitial slot; a failed load is retried after reloadDelay.
class AdmobInterstitialAd : public AdmobFullScreenAd {
public:
    explicit AdmobInterstitialAd(const std::string& adUnitId);
    std::string ClassName() const override { return "AdmobInterstitialAd"; }
};

}  // namespace Vantor::Ad::Admob
