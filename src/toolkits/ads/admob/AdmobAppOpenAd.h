#pragma once

#include "src/toolkits/ads/admob/AdmobFullScreenAd.h"

namespace Vantor::Ad::Admob {

// The new-user app-open slot; a failed load is not retried.
class AdmobAppOpenAd : public AdmobFullScreenAd {
public:
    explicit AdmobAppOpenAd(const std::string& adUnitId);
    std::string ClassName() const override { return "AdmobAppOpenAd"; }
};

}  // namespace Vantor::Ad::Admob
