#pragma once

#include <string_view>

#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Vantor::Toolkits {

// A sink kept for the callers' shape; nothing is sent through it in this game.
class ThinkDataAnalytics {
public:
    static void Initialize() {}
    static void LogEvent(std::string_view, const AnalyticsArgs&) {}
    static void LogEvent(std::string_view, const EventParams&) {}
    static void FirstEvent(std::string_view, const EventParams&) {}
    static void UpdatableEvent(std::string_view, const EventParams&) {}
    static void OverWritableEvent(std::string_view, const EventParams&) {}
    static void TimeEvent(std::string_view) {}
    static void UserSet(std::string_view, const AnalyticsArg&) {}
    static void UserSet(const EventParams&) {}
    static void UserSetOnce(std::string_view, const AnalyticsArg&) {}
    static void UserSetOnce(const EventParams&) {}
    static void UserAdd(std::string_view, const AnalyticsArg&) {}
    static void SetSuperProperties(std::string_view, const AnalyticsArg&) {}
    static void SetSuperProperties(const EventParams&) {}
    // Like GameAnalytics::ArgsToProperties, but a malformed list throws to the caller.
    static EventParams ParamsToDict(const AnalyticsArgs& args);
};

}  // namespace Vantor::Toolkits
