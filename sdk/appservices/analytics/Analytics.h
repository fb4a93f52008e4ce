#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace appservices {

// A named event parameter as the suite takes it: an integer, a floating number or a text.
struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

// Names of the suite's predefined events and parameters.
inline constexpr const char* kEventPostScore = "post_score";
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kParameterScore = "score";
inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterLevel = "level";

// The suite's analytics. The desktop stand-in records every event and user property in the
// analytics journal under the sink name "appservices".
class Analytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    static void ResetStatics();
};

}  // namespace appservices
