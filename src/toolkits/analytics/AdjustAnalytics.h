#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Vantor::Toolkits {

// The attribution SDK. It takes only the events that the attribution settings map to a token.
class AdjustAnalytics {
public:
    static void Initialize();
    static bool initialized() { return _initialized; }
    static void LogEvent(std::string_view name, const EventParams& parameters);
    static void AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                  std::string_view adUnit, double revenue,
                                  std::string_view currency);
    static void ResetStatics();

private:
    static inline bool _initialized = false;
    static inline std::map<std::string, std::string, std::less<>> _events;
};

// Turns the ad policy's show and tap hooks into attribution events.
class AdjustAnalytics_Game {
public:
    // Connects the handlers below to the ad policy's hooks. The ad policy sits above analytics
    // and hands in that step when it is built.
    static inline std::function<void()> subscribeAdHooks;

    static void OnInit();
    static void OnBannerClick();
    static void OnInterstitialAdShow(const std::string& scene);
    static void OnInterstitialAdClick(const std::string& scene);
    static void OnRewardAdShow(const std::string& scene);
    static void OnRewardAdClick(const std::string& scene);
};

}  // namespace Vantor::Toolkits
