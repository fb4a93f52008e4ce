/*
 * Wraps the Kestra SDK: events and user properties are forwarded at once, without a check that the
 * SDK has started. Initialize listens for the SDK's result, and OnInitialized turns a success into
 * the onInitialized event that other code connects to.
 */
#include "src/toolkits/analytics/KestraAnalytics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/SDKKestraAnalytics.h"

namespace Vantor::Toolkits {

using Kestra::SDK::KestraApp;
using Kestra::SDK::SDKKestraAnalytics;

// A function-local static is built on first use, so connecting works whatever the order in which
// source files initialize their statics.
engine::Event<>& KestraAnalytics::onInitialized() {
    static engine::Event<> event;
    return event;
}

void KestraAnalytics::Initialize() {
    KestraApp::EnableLogout(AppSettings::Instance().debugEnabled);
    // Dropping the old listener keeps a repeated Initialize from announcing one start twice. The
    // new one is connected before the SDK starts, so an immediate result is still received.
    listening_.Disconnect();
    listening_ = KestraApp::OnInitializeListener().Connect(&KestraAnalytics::OnInitialized);
    KestraApp::Initialize();
}

void KestraAnalytics::OnInitialized(const std::optional<Kestra::SDK::KestraError>& error) {
    // On an error the event is not raised, so whatever waits for it, such as the first events of
    // GameAnalytics, does not run.
    if (error) {
        engine::Log::Info("[Kestra] Initialize failed. Err:" + error->Message);
        return;
    }
    engine::Log::Info("[Kestra] Initialized.");
    onInitialized().Invoke();
}

void KestraAnalytics::LogEvent(std::string_view name) {
    SDKKestraAnalytics::LogEvent(name);
}

void KestraAnalytics::LogEvent(std::string_view name, std::string_view key,
                               const AnalyticsArg& value) {
    SDKKestraAnalytics::LogEvent(name, key, value);
}

void KestraAnalytics::LogEvent(std::string_view name, const EventParams& parameters) {
    SDKKestraAnalytics::LogEvent(name, parameters);
}

void KestraAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    SDKKestraAnalytics::SetUserProperty(name, value);
}

void KestraAnalytics::AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                        std::string_view adUnitName, std::string_view adType,
                                        double revenue, std::string_view currency) {
    // The network is sent as "ad_source" and the type as "ad_format". Revenue stays a number, with
    // its currency beside it.
    SDKKestraAnalytics::LogEvent("ad_impression", EventParams{
                                                      {"ad_platform", std::string(adPlatform)},
                                                      {"ad_source", std::string(adNetwork)},
                                                      {"ad_unit_name", std::string(adUnitName)},
                                                      {"ad_format", std::string(adType)},
                                                      {"currency", std::string(currency)},
                                                      {"value", revenue},
                                                  });
}

// The event is static and outlives a run, so its subscribers have to be cleared explicitly.
void KestraAnalytics::ResetStatics() {
    listening_.Disconnect();
    onInitialized().Clear();
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::KestraAnalytics);
