#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/toolkits/ads/admob/AdClass.h"

namespace Vantor::Ad {

// A paid impression: ad source, ad type, ad unit, revenue, currency.
using OnAdImpression = std::function<void(const std::string&, const std::string&,
                                          const std::string&, double, const std::string&)>;

// One ad slot of the ad-network SDK: loads, shows and reports through its callbacks.
class AdBase : public AdClass {
public:
    // Slots made while it is set use the network's published test units.
    static inline bool IsTest = false;

    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onLoadFailed;
    std::function<void()> onShow;
    std::function<void(const std::string&)> onShowFailed;
    std::function<void()> onClose;
    std::function<void()> onClick;
    OnAdImpression onImpression;
    float reloadDelay = 30;

    bool isLoading() const { return _isLoading; }

    virtual bool IsReady() = 0;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    // LoadAd again after reloadDelay seconds of game time, unless the slot is gone by then.
    void ReloadAd();

    static void ResetStatics();

protected:
    bool _isLoading = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Vantor::Ad
