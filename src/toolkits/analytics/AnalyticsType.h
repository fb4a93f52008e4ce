#pragma once

#include <cstdint>

namespace Vantor::Toolkits {

// A bit set of analytics sinks: 1 the app-services analytics, 2 the ThinkData sink (which
// sends nothing), 4 the maker's analytics SDK.
enum class AnalyticsType : int32_t {
    None = 0,
    Firebase = 1,
    ThinkData = 2,
    Firebase_ThinkData = 3,
    Kestra = 4,
    Firebase_Kestra = 5,
    ThinkData_Kestra = 6,
    All = 7,
};

constexpr bool HasSink(AnalyticsType set, AnalyticsType sink) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(sink)) != 0;
}

}  // namespace Vantor::Toolkits
