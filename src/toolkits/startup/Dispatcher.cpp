/*
 * Runs the start-up sequence and the recurring duties of the app from one persistent component.
 * Initialize finds or creates it and starts two coroutines: WorkProgress applies settings, waits
 * for consent and then starts analytics, while HandleGameTime counts minutes. Update starts the ad
 * policy once TryInitAdManager has asked for it, then drives it. Consent and minutes live in the
 * preferences and so outlast the run, whereas the pause flag set by OnApplicationPause is held in
 * memory for the minute counter.
 */
#include "src/toolkits/startup/Dispatcher.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Preferences.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/toolkits/startup/Utils.h"

namespace Vantor::Toolkits {

using engine::Log;

namespace {

constexpr double kConsentCheckSeconds = 1;
constexpr float kNetworkCheckSeconds = 1;

}  // namespace

bool IsConsentCountry(const AppSettings& settings, std::string_view country) {
    if (!settings.enableGDPR) return false;
    if (country.size() != 2 || !std::all_of(country.begin(), country.end(), [](char c) {
            // The cast matters because isalpha and toupper are undefined for negative char values,
            // which bytes outside ASCII can be.
            return std::isalpha(static_cast<unsigned char>(c));
        }))
        return false;
    std::string upper(country);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto& list = settings.gdprCountries;
    // Only the device's code is upper-cased: "de" matches a list entry "DE", but an entry written
    // "de" would match nothing.
    return std::find(list.begin(), list.end(), upper) != list.end();
}

void Dispatcher::Initialize() {
    auto* object = engine::GameObject::FindActive(kObjectName);
    if (!object) object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    auto* dispatcher = object->GetComponent<Dispatcher>();
    if (!dispatcher) dispatcher = object->AddComponent<Dispatcher>();
    _instance = dispatcher;
    // Initialize may find an existing component, whose earlier connection has to go first so that
    // one pause is not handled twice.
    dispatcher->_pauseConnection.Disconnect();
    dispatcher->_pauseConnection = engine::Application::onPause.Connect(
        [dispatcher](bool pause) { dispatcher->OnApplicationPause(pause); });
    dispatcher->StartCoroutine(dispatcher->WorkProgress());
    dispatcher->StartCoroutine(dispatcher->HandleGameTime());
}

Dispatcher::~Dispatcher() {
    // A dispatcher that is no longer the current one must not clear the pointer to its successor.
    if (_instance == this) _instance = nullptr;
}

void Dispatcher::OnDestroy() {
    // The pause handler holds a raw pointer to this object, so it must be cut before the object is
    // gone.
    _pauseConnection.Disconnect();
}

AppSettings& Dispatcher::appSettings() {
    return AppSettings::Instance();
}

int Dispatcher::AcceptGdprRule() {
    // Zero, also the answer when nothing is stored, means consent is still awaited; GdprProgress
    // stops waiting on any other value.
    return engine::Preferences::GetInt(kAcceptGdprRuleKey, 0);
}

void Dispatcher::SetAcceptGdprRule(int v) {
    engine::Preferences::SetInt(kAcceptGdprRuleKey, v);
    engine::Preferences::Save();
}

int Dispatcher::GameMinutes() {
    return engine::Preferences::GetInt(kGameMinutesKey, 0);
}

void Dispatcher::SetGameMinutes(int v) {
    engine::Preferences::SetInt(kGameMinutesKey, v);
    engine::Preferences::Save();
}

engine::Routine Dispatcher::WorkProgress() {
    // Ending here leaves _workDone false, and none of the steps below run.
    if (!AppSettings::LoadedFromAsset()) {
        Log::Error("[Toolkits][Dispatcher] Appsetting Not Found!");
        co_return;
    }
    const AppSettings& settings = appSettings();
    Log::Info("[Toolkits][Dispatcher] 0. Setting Appliction");
    engine::Application::SetTargetFrameRate(settings.targetFrameRate);
    engine::Application::SetSleepTimeout(settings.screenNeverSleep
                                             ? engine::Application::kNeverSleep
                                             : engine::Application::kSystemSetting);
    if (settings.disableEngineAnalytics) engine::Application::SetEngineUsageAnalytics(false);

    // The permission request and the analytics start below run only after this wait ends. Outside
    // the consent countries it ends at once.
    co_await GdprProgress();

    if (settings.enableDynamicPermission)
        engine::Permissions::RequestUserPermissions(settings.dynamicPermissions);
    Log::Info("[Toolkits][Dispatcher] 1. Initialize Components");
    Log::Info("[Toolkits][Dispatcher] 2. Initialize Analytics Toolkits");
    // Set before analytics starts, so that a fetch which finishes early already finds its
    // callback.
    if (settings.enableFirbaseAnalytics)
        FirebaseRemoteConfig::onSyncConfig = [] { Tile::CloudConfig::UpdateConfig(); };
    GameAnalytics::Initialize();
    Log::Info("[Toolkits][Dispatcher] 3. Initialize Revenu Toolkits");
    Log::Info("[Toolkits][Dispatcher] 4. Initialize Services Toolkits");
    _workDone = true;
}

engine::Routine Dispatcher::GdprProgress() {
    // Polls the stored answer once a second and has no timeout, so other code has to store a value
    // through SetAcceptGdprRule. The realtime wait does not depend on game time.
    if (!IsConsentCountry(appSettings(), Utils::GetCountry())) co_return;
    while (AcceptGdprRule() == 0) co_await engine::WaitForSecondsRealtime(kConsentCheckSeconds);
}

engine::Routine Dispatcher::HandleGameTime() {
    for (;;) {
        co_await engine::WaitForSeconds(kMinuteSeconds);
        // The pause flag is looked at only when the minute ends: a minute paused in part still
        // counts in full if the app is active at that moment.
        if (!_isAppOnPause) SetGameMinutes(GameMinutes() + 1);
        SendDurationEvent(GameMinutes());
    }
}

void Dispatcher::SendDurationEvent(int m) {
    // Milestones are 5, 10, 20, 30 and then each further ten. Minute 40 sends "duration_40m",
    // while 15, 25 and 35 send nothing.
    const bool milestone = m == 5 || m == 10 || m == 20 || m == 30 || (m > 30 && m % 10 == 0);
    if (milestone) GameAnalytics::LogEvent_Firebase(fmt::format("duration_{0}m", m));
}

void Dispatcher::OnApplicationPause(bool pause) {
    // The flag is stored for HandleGameTime before the ad policy is told of the change.
    _isAppOnPause = pause;
    AdManager::OnApplicationPause(pause);
    Log::Info(fmt::format("OnApplicationPause:{0}", pause ? "True" : "False"));
}

void Dispatcher::TryInitAdManager() {
    // Only records the request; Update does the start, so this can be called while the network is
    // down.
    if (!AdManager::initialized()) _needInitAdManager = true;
}

void Dispatcher::Update() {
    if (_needInitAdManager) {
        // The countdown begins at 0, so the first Update after the first request checks the
        // network at once. An unreachable network sets it to 1, and the next check comes about a
        // second later.
        _checkCdTime -= engine::Time::deltaTime();
        if (_checkCdTime <= 0) {
            _checkCdTime = kNetworkCheckSeconds;
            if (engine::Network::IsReachable()) {
                AdManager::Initialize();
                // Cleared only after a reachable check, which keeps the request alive through any
                // number of failed ones.
                _needInitAdManager = false;
            }
        }
        // While a request is pending the ad policy gets no OnUpdate; its updates begin with the
        // frame after the start.
        return;
    }
    if (AdManager::initialized()) AdManager::OnUpdate();
}

void Dispatcher::ResetStatics() {
    // Only the in-memory state is cleared; the stored consent and minutes stay.
    _instance = nullptr;
    _isAppOnPause = false;
    _workDone = false;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::Dispatcher);
