#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/toolkits/analytics/AnalyticsArg.h"
#include "src/toolkits/analytics/AnalyticsType.h"

namespace Vantor::Toolkits {

// The one place through which the game and the service layer report analytics: it starts the
// sinks and hands each event or user property to the sinks the call and the settings select.
class GameAnalytics : public engine::Component {
public:
    static GameAnalytics* Instance() { return _instance.get(); }

    static void Initialize();
    static void LogEvent_Firebase(std::string_view name, const AnalyticsArgs& args = {});
    static void OnCustomEvent(std::string_view name, const AnalyticsArgs& args = {});
    static void LogEvent(AnalyticsType type, std::string_view name, const AnalyticsArgs& args = {});
    static void LogEvent_Kestra(std::string_view name, const AnalyticsArgs& args = {});
    static void LogEvent_Adjust(std::string_view name, const EventParams& parameters);
    static void LogEvent_ThinkData(std::string_view name, const AnalyticsArgs& args);
    static void LogEvent_ThinkData(std::string_view name, const EventParams& parameters);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void OnImpressionSuccessEvent(std::string_view adPlatform, std::string_view adNetwork,
                                         std::string_view adUnitName, std::string_view adType,
                                         double revenue, std::string_view currency);
    static void CrashlyticsLog(std::string_view message);
    static void Highmere_LevelStart(int levelId, std::string_view mode, std::string_view tags);
    static void Highmere_LevelEnd(int levelId, std::string_view mode, bool isWin,
                                  std::string_view tags);
    // A malformed list is logged and gives the parameters built so far (none).
    static EventParams ArgsToProperties(const AnalyticsArgs& args);

    // Whether the app was opened from a local notification. The notification service sits
    // above analytics and hands in its check; without one the answer is no.
    static void SetOpenedFromPushCheck(std::function<bool()> check);
    // The suite's messaging and remote-configuration adapters start after its analytics; they
    // live with the remote settings and are handed in by the start-up.
    static inline std::function<void()> startCloudMessaging;
    static inline std::function<void()> startRemoteConfig;

    static void ResetStatics();

private:
    static bool FirebaseEnabled();
    static int ActiveSource();
    static void OnKestraStarted();
    static void OnABTestTag(const std::string& tag);
    engine::Routine FirebaseProgress();

    static inline engine::WeakRef<GameAnalytics> _instance;
    static inline engine::Connection _kestraStarted;
    // The remote settings raise the A/B tag; they sit below analytics and cannot call it.
    static inline engine::ScopedConnection _abTestTagSet;
    static inline std::function<bool()> _openedFromPush;
};

}  // namespace Vantor::Toolkits
