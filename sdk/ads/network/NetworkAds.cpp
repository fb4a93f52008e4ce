/*
 * Simulates a network SDK that hands out full-screen ads as objects. Load draws the outcome at
 * once and passes an ad or an error to its callback after the latency; the ad then carries its own
 * events and flags through Show. What is shared is small: the start flags and a response counter.
 * MobileAds::Initialize has to finish before Load can fill.
 */
#include "sdk/ads/network/NetworkAds.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/StaticResets.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"

namespace adnetwork {

using adsim::AdKind;
using adsim::AdSimulator;

namespace {

struct State {
    bool starting = false;
    bool started = false;
    int responses = 0;
};

State& S() {
    static State state;
    return state;
}

// Picks which simulator settings apply; every format other than Interstitial uses those for
// app-open ads.
AdKind KindOf(Format format) {
    return format == Format::Interstitial ? AdKind::Interstitial : AdKind::AppOpen;
}

bool IsTestUnit(std::string_view unit) {
    return unit == kTestInterstitialUnit || unit == kTestAppOpenUnit;
}

}  // namespace

// The codes given out below are 1 for an SDK not started, 2 for a failed show and 3 for no fill.
std::string AdError::ToString() const {
    return fmt::format("Code: {0}, Message: {1}", code, message);
}

// Doubled braces are fmt's escape for literal ones, so the text itself is wrapped in braces.
std::string ResponseInfo::ToString() const {
    return fmt::format("{{ResponseId: {0}, AdSource: {1}}}", responseId, adSourceName);
}

FullScreenAd::FullScreenAd(Format format, std::string unitId, ResponseInfo response, double revenue)
    : _format(format),
      _unitId(std::move(unitId)),
      _response(std::move(response)),
      _revenue(revenue) {}

void FullScreenAd::Load(Format format, std::string_view unitId, LoadDone done) {
    const std::string unit(unitId);
    if (!S().started) {
        AdSimulator::After(0, [done] { done(nullptr, AdError{1, "The SDK has not started"}); });
        return;
    }
    const auto& settings = AdSimulator::Current()[KindOf(format)];
    const double latency = AdSimulator::Draw(settings.latency);
    // Test units fill whatever the fill setting says, and Chance is not called for them.
    const bool filled = IsTestUnit(unit) || AdSimulator::Chance(settings.fill);
    std::shared_ptr<FullScreenAd> ad;
    if (filled) {
        ResponseInfo response{AdSimulator::DrawNetwork(), fmt::format("sim-{0}", ++S().responses)};
        ad = std::make_shared<FullScreenAd>(format, unit, response,
                                            AdSimulator::Draw(settings.revenue));
    }
    // The waiting action keeps the ad alive until delivery. After that the receiver must hold the
    // pointer, or the ad and its callbacks end.
    AdSimulator::After(latency, [done, ad] {
        if (ad)
            done(ad, std::nullopt);
        else
            done(nullptr, AdError{3, "No fill."});
    });
}

bool FullScreenAd::CanShowAd() const {
    return !_shown && !_destroyed;
}

void FullScreenAd::Show() {
    // Callbacks check the ad is still alive: an ad whose slot is gone is not called back.
    auto fail = [this](const std::string& message) {
        const AdError error{2, message};
        // The weak pointer is tested before this is touched, because the ad may be destroyed while
        // the action waits.
        AdSimulator::After(0, [this, error, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock()) onFailedToOpen.Invoke(error);
        });
    };
    if (!CanShowAd()) {
        fail("The ad has been shown or destroyed.");
        return;
    }
    // Set before the failure draw, so an ad that fails to display is used up and cannot be tried
    // again.
    _shown = true;
    const auto& settings = AdSimulator::Current()[KindOf(_format)];
    if (settings.watch == adsim::Watch::Fail || AdSimulator::Chance(settings.showFailure)) {
        fail("The ad failed to show.");
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    adsim::AdScreenHandlers handlers;
    handlers.onClicked = [this, alive] {
        AdSimulator::After(0, [this, alive] {
            if (alive.lock()) onClicked.Invoke();
        });
    };
    handlers.onClosed = [this, alive] {
        AdSimulator::After(0, [this, alive] {
            if (alive.lock()) onClosed.Invoke();
        });
    };
    adsim::AdShow show{KindOf(_format), _response.adSourceName, "", settings.duration,
                       settings.watch};
    if (!adsim::AdScreen::Present(show, std::move(handlers))) {
        // A busy screen does not use up the ad, so it can be shown later.
        _shown = false;
        fail("Another ad is on screen.");
        return;
    }
    // Converts dollars to whole millionths, rounding to the nearest: 0.0012346 USD becomes 1235.
    const AdValue value{static_cast<int64_t>(std::llround(_revenue * 1'000'000)), "USD"};
    AdSimulator::After(0, [this, alive, value] {
        if (!alive.lock()) return;
        onOpened.Invoke();
        onPaid.Invoke(value);
    });
}

// Only bars later shows; an ad already on screen runs on and still raises its events.
void FullScreenAd::Destroy() {
    _destroyed = true;
}

void MobileAds::Initialize(std::function<void()> done) {
    if (S().started) {
        AdSimulator::After(0, std::move(done));
        return;
    }
    S().starting = true;
    AdSimulator::After(AdSimulator::Draw(AdSimulator::Current().startLatency), [done] {
        // Set before done runs, so done can start loading ads.
        S().started = true;
        if (done) done();
    });
}

bool MobileAds::IsStarted() {
    return S().started;
}

// Ads already handed out keep their own flags and listeners.
void MobileAds::ResetStatics() {
    S() = State{};
}

}  // namespace adnetwork

TILEVO_REGISTER_RESET(adnetwork::MobileAds);
