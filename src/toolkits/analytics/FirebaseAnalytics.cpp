/*
 * Forwards events, user properties and crash reports to the app-services SDK. Until Initialize has
 * run, general events and ad impressions wait in a bounded cache, which Initialize then sends in
 * the order they came; user properties, the score and level events and the crash-report calls are
 * dropped instead. After that, events go through Send, which logs a standard exception from the
 * SDK and does not pass it on to the caller.
 */
#include "src/toolkits/analytics/FirebaseAnalytics.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/appservices/analytics/Crashlytics.h"
#include "src/settings/AppSettings.h"

namespace Vantor::Toolkits {

using engine::Log;

namespace {

// The SDK parameters are built from 64-bit integers, doubles or text, so the narrower numbers are
// widened: an int32_t 7 goes out as an int64_t 7. Widening a float is exact, yet 0.1f then shows
// the digits of the float, not 0.1.
appservices::Parameter ToParameter(const std::string& key, const AnalyticsArg& arg) {
    const auto& v = arg.value();
    if (auto* i = std::get_if<int32_t>(&v)) return {key, int64_t{*i}};
    if (auto* l = std::get_if<int64_t>(&v)) return {key, *l};
    if (auto* f = std::get_if<float>(&v)) return {key, double{*f}};
    if (auto* d = std::get_if<double>(&v)) return {key, *d};
    // Strings, booleans, enumeration names and null end here; null becomes an empty text.
    return {key, arg.ToText()};
}

bool DebugEnabled() {
    return AppSettings::Instance().debugEnabled;
}

// The channel the build was published through. The vendor pre-install class that could turn
// a store build into "PAI" exists only on that vendor's devices, never on this platform.
std::string Channel() {
    // A platform beyond the name table yields an empty channel name, not a read past its end.
    const auto index = static_cast<size_t>(AppSettings::Instance().currentPlatform);
    return index < platformStrs.size() ? std::string(platformStrs[index]) : std::string();
}

}  // namespace

void FirebaseAnalytics::Initialize() {
    Log::Info("FirebaseAnalytics Initialize...");
    // Set before SetUserProperty below, which does nothing while the flag is false.
    _initialized = true;
    appservices::Crashlytics::SetCrashlyticsCollectionEnabled(true);
    appservices::Analytics::SetAnalyticsCollectionEnabled(true);
    // Goes ahead of the cached events, so the channel is already set when they are sent.
    SetUserProperty("channel", Channel());
    for (const auto& log : _cacheLogs) {
        if (log.Parameters)
            appservices::Analytics::LogEvent(log.EventName, *log.Parameters);
        else
            appservices::Analytics::LogEvent(log.EventName);
    }
    // Emptied so that a second Initialize does not send the same events twice.
    _cacheLogs.clear();
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!_initialized) return;
    appservices::Analytics::SetUserProperty(name, value);
}

// Wraps the single parameter in a list and hands it to the overload below, which does the caching
// and sending.
void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view key,
                                 const AnalyticsArg& value) {
    LogEvent(name, EventParams{{std::string(key), value}});
}

void FirebaseAnalytics::LogEvent(std::string_view name, const EventParams& parameters) {
    // Converted before the readiness check because the cache holds SDK parameters, not the
    // caller's arguments.
    std::vector<appservices::Parameter> converted;
    converted.reserve(parameters.size());
    std::string text(name);
    for (const auto& [key, value] : parameters) {
        converted.push_back(ToParameter(key, value));
        text += fmt::format(" | {0}={1}", key, value.ToText());
    }
    if (!_initialized) {
        Log::Info("FirebaseAnalytics 还没准备好. Event:" + text);
        Cache(name, std::move(converted));
        return;
    }
    // The debug setting governs only this log line; the event is sent either way.
    if (DebugEnabled()) Log::Info("Firebase LogEvent " + text);
    Send(name, converted);
}

void FirebaseAnalytics::Cache(std::string_view name,
                              std::vector<appservices::Parameter> parameters) {
    // When the cache is full the new event is dropped and the earlier ones stay.
    if (_cacheLogs.size() >= kCacheCapacity) {
        Log::Info("FirebaseAnalytics 缓存已满!!!");
        return;
    }
    // An absent list marks an event without parameters, which Initialize sends through the
    // name-only call.
    FA_CacheLog log{std::string(name), std::nullopt};
    if (!parameters.empty()) log.Parameters = std::move(parameters);
    _cacheLogs.push_back(std::move(log));
}

void FirebaseAnalytics::Send(std::string_view name,
                             const std::vector<appservices::Parameter>& parameters) {
    // Keeps a failing SDK call from breaking the game code that logged the event.
    try {
        if (parameters.empty())
            appservices::Analytics::LogEvent(name);
        else
            appservices::Analytics::LogEvent(name, parameters);
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase LogEvent Error:") + e.what());
    }
}

void FirebaseAnalytics::AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                          std::string_view adUnitName, std::string_view adType,
                                          double revenue, std::string_view currency) {
    // The key names are the ones the SDK uses for ad impressions, with revenue as a double under
    // "value" beside its currency.
    std::vector<appservices::Parameter> impression{
        {"ad_platform", std::string(adPlatform)},  {"ad_source", std::string(adNetwork)},
        {"ad_unit_name", std::string(adUnitName)}, {"ad_format", std::string(adType)},
        {"currency", std::string(currency)},       {"value", revenue}};
    const std::string described = fmt::format(
        "ad_impression (ad_platform={0}, ad_source={1}, ad_unit_name={2}, ad_format={3}, "
        "currency={4}, value={5})",
        adPlatform, adNetwork, adUnitName, adType, currency, revenue);
    if (!_initialized) {
        Log::Info("FirebaseAnalytics 还没准备好. Event:" + described);
        Cache("ad_impression", std::move(impression));
        return;
    }
    // Once ready, one impression sends two events. The second repeats the revenue under its own
    // name and calls the network "ad_network", where the first says "ad_source".
    Send("ad_impression", impression);
    Log::Info("Firebase LogEvent " + described);
    Send("iaa_revenue", {{"currency", std::string(currency)},
                         {"value", revenue},
                         {"ad_network", std::string(adNetwork)},
                         {"ad_format", std::string(adType)}});
    if (DebugEnabled())
        Log::Info(
            fmt::format("Firebase LogEvent iaa_revenue (currency={0}, value={1}, ad_network={2}, "
                        "ad_format={3})",
                        currency, revenue, adNetwork, adType));
}

// Like the level events below, this uses the SDK's own event and parameter names, and is not
// cached when it comes too early.
void FirebaseAnalytics::PostScoreEvent(int64_t score) {
    if (_initialized) Send(appservices::kEventPostScore, {{appservices::kParameterScore, score}});
}

void FirebaseAnalytics::LevelStartEvent(std::string_view levelName) {
    if (_initialized)
        Send(appservices::kEventLevelStart,
             {{appservices::kParameterLevelName, std::string(levelName)}});
}

void FirebaseAnalytics::LevelEndEvent(std::string_view levelName) {
    if (_initialized)
        Send(appservices::kEventLevelEnd,
             {{appservices::kParameterLevelName, std::string(levelName)}});
}

void FirebaseAnalytics::LevelUpEvent(int64_t level) {
    if (_initialized) Send(appservices::kEventLevelUp, {{appservices::kParameterLevel, level}});
}

// Adds a line to the crash reporter's log, not an analytics event.
void FirebaseAnalytics::LogDebug(std::string_view message) {
    if (_initialized) appservices::Crashlytics::Log(message);
}

void FirebaseAnalytics::LogException(std::string_view error) {
    if (_initialized) appservices::Crashlytics::LogException(error);
}

// Discards events still waiting and returns to the caching state, so later events are held until
// Initialize runs again.
void FirebaseAnalytics::ResetStatics() {
    _cacheLogs.clear();
    _initialized = false;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::FirebaseAnalytics);
