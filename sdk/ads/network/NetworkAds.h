#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

// Desktop stand-in for the ad-network SDK: a start with one completion, and full-screen
// interstitial and app-open ads loaded per unit id and filled by the simulated networks of
// sdk/ads/AdSimulator. Completions and ad callbacks arrive later, on the main thread.
namespace adnetwork {

// The test units the network publishes for development builds; they always fill.
inline constexpr std::string_view kTestInterstitialUnit = "test-unit/interstitial";
inline constexpr std::string_view kTestAppOpenUnit = "test-unit/appopen";

enum class Format { Interstitial, AppOpen };

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// A paid impression: micro-units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct ResponseInfo {
    std::string adSourceName;  // the adapter that filled
    std::string responseId;
    std::string ToString() const;
};

class FullScreenAd {
public:
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    // Answers done once, after the simulated latency: an ad, or no ad and an error.
    static void Load(Format format, std::string_view unitId, LoadDone done);

    bool CanShowAd() const;
    // Opens the ad on screen; fails through onFailedToOpen when it cannot.
    void Show();
    void Destroy();
    const ResponseInfo& GetResponseInfo() const { return _response; }
    Format format() const { return _format; }
    const std::string& unitId() const { return _unitId; }

    engine::Event<const AdValue&> onPaid;
    engine::Event<> onClicked;
    engine::Event<> onOpened;
    engine::Event<> onClosed;
    engine::Event<const AdError&> onFailedToOpen;

    FullScreenAd(Format format, std::string unitId, ResponseInfo response, double revenue);

private:
    Format _format;
    std::string _unitId;
    ResponseInfo _response;
    double _revenue;
    bool _shown = false;
    bool _destroyed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MobileAds {
public:
    // done runs once the SDK has started.
    static void Initialize(std::function<void()> done);
    static bool IsStarted();
    static void ResetStatics();
};

}  // namespace adnetwork
