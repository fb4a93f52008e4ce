#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/appservices/analytics/Analytics.h"
#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Vantor::Toolkits {

// An event held back until the app-services suite has started.
struct FA_CacheLog {
    std::string EventName;
    std::optional<std::vector<appservices::Parameter>> Parameters;
};

// The analytics and crash-report services of the app-services suite. Events sent before the
// suite has started wait in a small cache; user properties sent then are dropped.
class FirebaseAnalytics {
public:
    static constexpr size_t kCacheCapacity = 11;

    static void Initialize();
    static bool initialized() { return _initialized; }
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view key, const AnalyticsArg& value);
    static void LogEvent(std::string_view name, const EventParams& parameters);
    static void AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                  std::string_view adUnitName, std::string_view adType,
                                  double revenue, std::string_view currency);
    static void PostScoreEvent(int64_t score);
    static void LevelStartEvent(std::string_view levelName);
    static void LevelEndEvent(std::string_view levelName);
    static void LevelUpEvent(int64_t level);
    static void LogDebug(std::string_view message);
    static void LogException(std::string_view error);

    static const std::vector<FA_CacheLog>& cacheLogs() { return _cacheLogs; }
    static void ResetStatics();

private:
    static void Cache(std::string_view name, std::vector<appservices::Parameter> parameters);
    static void Send(std::string_view name, const std::vector<appservices::Parameter>& parameters);

    static inline std::vector<FA_CacheLog> _cacheLogs;
    static inline bool _initialized = false;
};

}  // namespace Vantor::Toolkits
