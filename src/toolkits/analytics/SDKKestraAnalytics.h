#pragma once

#include <string_view>

#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Kestra::SDK {

using Vantor::Toolkits::AnalyticsArg;
using Vantor::Toolkits::EventParams;

// The bridge to the maker's Android analytics class. It receives events whether or not the
// library's start has completed; the library buffers them itself.
class SDKKestraAnalytics {
public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view key, const AnalyticsArg& value);
    static void LogEvent(std::string_view name, const EventParams& parameters);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void ResetStatics();
};

}  // namespace Kestra::SDK
