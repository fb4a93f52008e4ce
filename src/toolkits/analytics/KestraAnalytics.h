/*
 * A static front for logging events, user properties and ad revenue, with no instance to create
 * and one connection shared by the whole program.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "src/toolkits/analytics/AnalyticsArg.h"
#include "src/toolkits/analytics/KestraApp.h"

namespace Vantor::Toolkits {

// The maker's own analytics SDK, reached through its Android bridge.
class KestraAnalytics {
public:
    // Raised once the library reports a successful start.
    static engine::Event<>& onInitialized();

    static void Initialize();
    // Takes the same optional error that KestraApp's listener event carries, so an empty optional
    // stands for a successful start.
    static void OnInitialized(const std::optional<Kestra::SDK::KestraError>& error);
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view key, const AnalyticsArg& value);
    static void LogEvent(std::string_view name, const EventParams& parameters);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                  std::string_view adUnitName, std::string_view adType,
                                  double revenue, std::string_view currency);
    static void ResetStatics();

private:
    // Belongs to the class and not to an object; being inline, it needs no separate definition in
    // a source file.
    static inline engine::Connection listening_;
};

}  // namespace Vantor::Toolkits
