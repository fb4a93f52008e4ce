/*
 * Starts the analytics sinks and passes events and user properties on to them. Initialize sets up
 * one lasting component, starts the sinks that need no waiting, and leaves the app-services suite
 * to a coroutine that first waits for a dependency check. After that the static calls turn flat
 * key-value lists into parameters and forward them, with the settings deciding whether the suite
 * takes part. The first-login reports read flags that AnalyticsHelper::Initialize sets, so it has
 * to run before the sinks start.
 */
#include "src/toolkits/analytics/GameAnalytics.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Application.h"
#include "sdk/appservices/analytics/AppServicesApp.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/ArgumentPairs.h"
#include "src/toolkits/analytics/DateText.h"
#include "src/toolkits/analytics/FirebaseAnalytics.h"
#include "src/toolkits/analytics/HighmereAnalytics.h"
#include "src/toolkits/analytics/KestraAnalytics.h"

namespace Vantor::Toolkits {

using engine::Log;

namespace {

constexpr const char* kObjectName = "[GameAnalytics]";
constexpr int kStageTimeout = 30;

std::string Available() {
    return AppSettings::Instance().debugEnabled ? "0" : "1";
}

}  // namespace

bool GameAnalytics::FirebaseEnabled() {
    return AppSettings::Instance().enableFirbaseAnalytics;
}

int GameAnalytics::ActiveSource() {
    // Calling an empty std::function throws, so its presence is tested first. The result is 2 only
    // when a check is set and says yes, otherwise 1.
    return _openedFromPush && _openedFromPush() ? 2 : 1;
}

void GameAnalytics::Initialize() {
    Log::Info("GameAnalytics Initialize...");
    // A repeated call picks up the active object and its component again instead of adding a
    // second pair.
    auto* object = engine::GameObject::FindActive(kObjectName);
    if (!object) object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    auto* component = object->GetComponent<GameAnalytics>();
    if (!component) component = object->AddComponent<GameAnalytics>();
    _instance = component;

    const AppSettings& settings = AppSettings::Instance();
    if (settings.enableAdjustAnalytics) AdjustAnalytics::Initialize();
    _abTestTagSet = Tile::CloudConfig::onABTestTag().Connect(&GameAnalytics::OnABTestTag);
    // Dropping the earlier connection keeps a second Initialize from leaving two handlers, which
    // would send the start events twice.
    _kestraStarted.Disconnect();
    // Connected before KestraAnalytics::Initialize, so a signal raised during that call is not
    // missed.
    _kestraStarted = KestraAnalytics::onInitialized().Connect(&GameAnalytics::OnKestraStarted);
    KestraAnalytics::Initialize();
    HighmereAnalytics::Initialize();
    if (settings.enableFirbaseAnalytics) component->StartCoroutine(component->FirebaseProgress());
}

void GameAnalytics::OnKestraStarted() {
    if (AnalyticsHelper::isFirstLogin()) KestraAnalytics::LogEvent("first_login");
    KestraAnalytics::LogEvent("active_source", "source", int32_t{ActiveSource()});
}

void GameAnalytics::OnABTestTag(const std::string& tag) {
    SetUserProperty("abtest_tag", tag);
}

engine::Routine GameAnalytics::FirebaseProgress() {
    // The callback holds its own share of the answer, so it has somewhere valid to write even if
    // the routine is gone by then. The optional stays empty until the status arrives, which is
    // what the wait tests.
    auto answer = std::make_shared<std::optional<appservices::DependencyStatus>>();
    appservices::App::CheckAndFixDependenciesAsync(
        [answer](appservices::DependencyStatus status) { *answer = status; });
    // A plain pointer: the routine's frame holds the answer for as long as the wait lasts.
    const auto* pending = answer.get();
    co_await engine::WaitUntil([pending] { return pending->has_value(); });
    // The first star goes through the shared pointer, the second through the optional. On any
    // other status the routine ends here, so neither the suite nor its two adapters start.
    if (**answer != appservices::DependencyStatus::Available) {
        Log::Error(fmt::format("Could not resolve all Firebase dependencies: {0}",
                               appservices::ToString(**answer)));
        co_return;
    }
    const AppSettings& settings = AppSettings::Instance();
    // Must precede the calls below, because FirebaseAnalytics drops user properties set before its
    // start.
    FirebaseAnalytics::Initialize();
    if (settings.enableFirebaseMessage && startCloudMessaging) startCloudMessaging();
    if (settings.enableFirbaseRemoteConfig && startRemoteConfig) startRemoteConfig();

    // Goes to this sink alone, since OnKestraStarted sends the same event to the other one.
    LogEvent_Firebase("active_source", {"source", ActiveSource()});
    SetUserProperty("app_language", "English");
    const auto today = AnalyticsClock::Now();
    if (AnalyticsHelper::isFirstLogin()) {
        SetUserProperty("first_login_time", FormatDate(today));
        SetUserProperty("first_login_app_version", engine::Application::Version());
    }
    if (AnalyticsHelper::isTodayFirstLogin()) {
        // The absolute value counts dates since the first login, the relative one the days with a
        // login. For logins on the 1st, 2nd and 5th, the 5th reports 4 and 3.
        SetUserProperty("login_day_absolute",
                        std::to_string(DaysBetweenDates(AnalyticsHelper::firstLoginTime(), today)));
        SetUserProperty("login_day_relative", std::to_string(AnalyticsHelper::totalLoginDays()));
    }
}

// PairArguments throws on a malformed list, and the exception stops here so that reporting cannot
// interrupt the game. A list of three elements is logged and gives no parameters, but the callers
// still send the event by name.
EventParams GameAnalytics::ArgsToProperties(const AnalyticsArgs& args) {
    try {
        return PairsToParams(PairArguments(args));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[GameAnalytics] {0}", e.what()));
        return {};
    }
}

void GameAnalytics::LogEvent_Firebase(std::string_view name, const AnalyticsArgs& args) {
    // Checked before the conversion, so a switched-off sink costs no pairing and logs no errors
    // about the list.
    if (!FirebaseEnabled()) return;
    FirebaseAnalytics::LogEvent(name, ArgsToProperties(args));
}

void GameAnalytics::OnCustomEvent(std::string_view name, const AnalyticsArgs& args) {
    LogEvent(AnalyticsType::Firebase_Kestra, name, args);
}

// Converts the list once for both sinks, so a malformed one is logged once. The type is tested bit
// by bit: Firebase_Kestra is 5 = 1 + 4 and selects both, while ThinkData, 2, matches neither
// branch. The first sink also needs its setting switched on.
void GameAnalytics::LogEvent(AnalyticsType type, std::string_view name, const AnalyticsArgs& args) {
    const EventParams params = ArgsToProperties(args);
    if (HasSink(type, AnalyticsType::Firebase) && FirebaseEnabled())
        FirebaseAnalytics::LogEvent(name, params);
    if (HasSink(type, AnalyticsType::Kestra)) KestraAnalytics::LogEvent(name, params);
}

void GameAnalytics::LogEvent_Kestra(std::string_view name, const AnalyticsArgs& args) {
    KestraAnalytics::LogEvent(name, ArgsToProperties(args));
}

void GameAnalytics::LogEvent_Adjust(std::string_view name, const EventParams& parameters) {
    if (AppSettings::Instance().adjustSettings) AdjustAnalytics::LogEvent(name, parameters);
}

// Both overloads discard their arguments, so callers need no special case for a sink that sends
// nothing.
void GameAnalytics::LogEvent_ThinkData(std::string_view, const AnalyticsArgs&) {}

void GameAnalytics::LogEvent_ThinkData(std::string_view, const EventParams&) {}

// A property meant for both sinks has to be set after FirebaseProgress has started the suite;
// before that only the second call can take effect.
void GameAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (FirebaseEnabled()) FirebaseAnalytics::SetUserProperty(name, value);
    KestraAnalytics::SetUserProperty(name, value);
}

void GameAnalytics::OnImpressionSuccessEvent(std::string_view adPlatform,
                                             std::string_view adNetwork,
                                             std::string_view adUnitName, std::string_view adType,
                                             double revenue, std::string_view currency) {
    if (FirebaseEnabled())
        FirebaseAnalytics::AdImpressionEvent(adPlatform, adNetwork, adUnitName, adType, revenue,
                                             currency);
    KestraAnalytics::AdImpressionEvent(adPlatform, adNetwork, adUnitName, adType, revenue,
                                       currency);
}

void GameAnalytics::CrashlyticsLog(std::string_view message) {
    FirebaseAnalytics::LogDebug(message);
}

void GameAnalytics::Highmere_LevelStart(int levelId, std::string_view mode, std::string_view tags) {
    // The list alternates keys and values, so any addition must come as a pair.
    HighmereAnalytics::S2SPush("start", kStageTimeout,
                               {"stage_id", std::to_string(levelId), "mode", mode, "available",
                                Available(), "tags", tags});
}

// The finish time is whatever AnalyticsHelper::OnLevelEnd last computed. Call that first, or this
// push carries the previous level's duration.
void GameAnalytics::Highmere_LevelEnd(int levelId, std::string_view mode, bool isWin,
                                      std::string_view tags) {
    HighmereAnalytics::S2SPush(
        isWin ? "clear" : "failure", kStageTimeout,
        {"stage_id", std::to_string(levelId), "mode", mode, "available", Available(), "finish_time",
         std::to_string(AnalyticsHelper::lastPlayDuration()), "tags", tags});
}

void GameAnalytics::SetOpenedFromPushCheck(std::function<bool()> check) {
    _openedFromPush = std::move(check);
}

// Disconnecting keeps later signals from reaching the handlers. The component itself is not
// destroyed here; only the reference to it is dropped, and Initialize can find it again.
void GameAnalytics::ResetStatics() {
    _instance.reset();
    _kestraStarted.Disconnect();
    _abTestTagSet.Disconnect();
    _openedFromPush = nullptr;
    startCloudMessaging = nullptr;
    startRemoteConfig = nullptr;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::GameAnalytics);
