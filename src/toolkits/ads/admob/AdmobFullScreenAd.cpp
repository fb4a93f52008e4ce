/*
 * Runs one full-screen ad slot, from loading through showing to reporting. LoadAd asks the SDK for
 * an ad and, on success, stores it in _ad and has Register wire its callbacks, which log and pass
 * on to the slot's optional on... hooks. IsReady and ShowAd work on that same _ad, so ShowAd has
 * an effect after a successful load.
 */
#include "src/toolkits/ads/admob/AdmobFullScreenAd.h"

#include <fmt/format.h>

#include "src/toolkits/ads/admob/AdDebuger.h"

namespace Vantor::Ad::Admob {

// Keeps a reference to texts, not a copy, so the caller's Texts must outlive the slot.
AdmobFullScreenAd::AdmobFullScreenAd(adnetwork::Format format, const std::string& adUnitId,
                                     const Texts& texts, bool reloadOnFailure)
    : _format(format), _texts(texts), _reloadOnFailure(reloadOnFailure) {
    reloadDelay = 30;
    const std::string_view test = format == adnetwork::Format::Interstitial
                                      ? adnetwork::kTestInterstitialUnit
                                      : adnetwork::kTestAppOpenUnit;
    // In test mode the given id is ignored, and impressions are then reported under the test unit
    // too.
    _adUnitId = IsTest ? std::string(test) : adUnitId;
}

bool AdmobFullScreenAd::IsReady() {
    return _ad && _ad->CanShowAd();
}

void AdmobFullScreenAd::LoadAd() {
    // A load in flight makes further calls no-ops until its callback clears the flag.
    if (_isLoading) return;
    _isLoading = true;
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
    AdDebuger::Log(*this, _texts.loading);
    std::weak_ptr<bool> alive = _alive;
    adnetwork::FullScreenAd::Load(
        _format, _adUnitId,
        [this, alive](std::shared_ptr<adnetwork::FullScreenAd> ad,
                      std::optional<adnetwork::AdError> error) {
            // The callback may run after the slot is gone, so this check must precede any use of
            // this.
            if (!alive.lock()) return;
            _isLoading = false;
            if (error || !ad) {
                AdDebuger::LogError(*this, _texts.loadFailed + (error ? error->ToString() : ""));
                if (onLoadFailed) onLoadFailed(error ? error->message : "Ad is null.");
                if (_reloadOnFailure) ReloadAd();
                return;
            }
            AdDebuger::Log(*this, _texts.loaded + ad->GetResponseInfo().ToString());
            _ad = std::move(ad);
            Register();
            if (onLoaded) onLoaded();
        });
}

void AdmobFullScreenAd::Register() {
    adnetwork::FullScreenAd& ad = *_ad;
    _adConnections.Clear();
    _adConnections += ad.onPaid.Connect([this](const adnetwork::AdValue& value) {
        // Micros are millionths of a currency unit: 12500 becomes 0.0125.
        const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
        AdDebuger::Log(
            *this, fmt::format(fmt::runtime(_texts.paid), value.valueMicros, value.currencyCode));
        // LoadAd empties _ad but leaves the old connections until Register runs again, so a late
        // paid event can find no ad.
        if (onImpression && _ad)
            onImpression(_ad->GetResponseInfo().adSourceName, _texts.impressionType, _adUnitId,
                         revenue, value.currencyCode);
    });
    _adConnections += ad.onClicked.Connect([this] {
        AdDebuger::Log(*this, _texts.clicked);
        if (onClick) onClick();
    });
    _adConnections += ad.onOpened.Connect([this] {
        AdDebuger::Log(*this, _texts.opened);
        if (onShow) onShow();
    });
    _adConnections += ad.onClosed.Connect([this] {
        AdDebuger::Log(*this, _texts.closed);
        if (onClose) onClose();
    });
    _adConnections += ad.onFailedToOpen.Connect([this](const adnetwork::AdError& error) {
        AdDebuger::LogError(*this, _texts.openFailed + error.ToString());
        if (onShowFailed) onShowFailed(error.ToString());
    });
}

void AdmobFullScreenAd::ShowAd() {
    // Without a ready ad this logs a warning and raises no hook.
    if (!IsReady()) {
        AdDebuger::LogWarning(*this, _texts.notReady);
        return;
    }
    AdDebuger::Log(*this, _texts.showing);
    _ad->Show();
}

}  // namespace Vantor::Ad::Admob
