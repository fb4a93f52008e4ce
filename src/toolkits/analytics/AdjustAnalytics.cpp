/*
 * Sends game and ad events to the attribution SDK. Initialize starts the SDK from the app settings
 * and fills a map from event names to tokens; LogEvent and AdImpressionEvent look their token up
 * there. An event is dropped silently before initialization or when its name has no token. The
 * game hooks at the end are thin wrappers that give LogEvent fixed names.
 */
#include "src/toolkits/analytics/AdjustAnalytics.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/attribution/Attribution.h"
#include "src/settings/AppSettings.h"

namespace Vantor::Toolkits {

using engine::Log;

void AdjustAnalytics::Initialize() {
    Log::Info("AdjustAnalytics Initialize...");
    if (_initialized) return;
    const AppSettings& settings = AppSettings::Instance();
    // Returning here leaves _initialized false, so a later call can try again once the settings
    // are present.
    if (!settings.adjustSettings) {
        Log::Warning("[Adjust SDK] the app settings hold no AdjustSettings; not started");
        return;
    }
    attribution::Config config;
    config.appToken = settings.adjustSettings->token;
    if (settings.debugEnabled) {
        config.environment = attribution::Environment::Sandbox;
        config.logLevel = attribution::LogLevel::Verbose;
    } else {
        config.environment = attribution::Environment::Production;
        config.allowSuppressLogLevel = true;
        config.logLevel = attribution::LogLevel::Info;
    }
    _events.clear();
    // If a name is listed twice, the later entry wins: tokens A and then B for one event leave B
    // in the map.
    for (const auto& pair : settings.adjustSettings->adjustEvents)
        _events.insert_or_assign(pair.eventName, pair.eventToken);
    config.preinstallTracking = true;
    config.eventBuffering = true;
    config.sendInBackground = true;
    attribution::Sdk::Start(config);
    // Set before OnInit, because LogEvent discards whatever the newly subscribed ad hooks report
    // while the flag is still false.
    _initialized = true;
    AdjustAnalytics_Game::OnInit();
    Log::Info("[Adjust SDK] version : " + attribution::Sdk::GetSdkVersion());
}

void AdjustAnalytics::LogEvent(std::string_view name, const EventParams& parameters) {
    if (!_initialized) return;
    auto token = _events.find(name);
    if (token == _events.end()) return;
    attribution::Event event(token->second);
    // Collects a readable copy of the event for the debug log, for example "video_show |
    // scene=shop".
    std::string text(name);
    for (const auto& [key, value] : parameters) {
        const std::string valueText = value.ToText();
        event.AddCallbackParameter(key, valueText);
        text += fmt::format(" | {0}={1}", key, valueText);
    }
    if (AppSettings::Instance().debugEnabled) Log::Info("Adjust LogEvent " + text);
    attribution::Sdk::TrackEvent(event);
}

void AdjustAnalytics::AdImpressionEvent(std::string_view adPlatform, std::string_view adNetwork,
                                        std::string_view adUnit, double revenue,
                                        std::string_view currency) {
    if (!_initialized) return;
    // Impressions share one fixed event name, so without a token for it in the settings no ad
    // revenue is sent from here.
    auto token = _events.find("st_iaa_revenue");
    if (token == _events.end()) return;
    try {
        attribution::Event event(token->second);
        // The amount and currency become the event's revenue; the platform, network and ad type go
        // along as callback parameters.
        event.SetRevenue(revenue, currency);
        event.AddCallbackParameter("sdk", adPlatform);
        event.AddCallbackParameter("ad_network", adNetwork);
        event.AddCallbackParameter("ad_type", adUnit);
        if (AppSettings::Instance().debugEnabled)
            Log::Info(fmt::format(
                "Adjust LogEvent [st_iaa_revenue] sdk:{0} network:{1} type:{2} revenue:{3} "
                "currency:{4}",
                adPlatform, adNetwork, adUnit, revenue, currency));
        attribution::Sdk::TrackEvent(event);
    } catch (const std::exception&) {
        // A revenue report that cannot be tracked is not worth more than the ad it came from.
    }
}

// Clearing the flag lets Initialize run in full again and rebuild the map. The SDK itself is not
// stopped here.
void AdjustAnalytics::ResetStatics() {
    _initialized = false;
    _events.clear();
}

void AdjustAnalytics_Game::OnInit() {
    // The hook is optional; when it is not set, initialization simply goes on without subscribing.
    if (subscribeAdHooks) subscribeAdHooks();
}

void AdjustAnalytics_Game::OnBannerClick() {
    AdjustAnalytics::LogEvent("banner_tap", {});
}

void AdjustAnalytics_Game::OnInterstitialAdShow(const std::string& scene) {
    AdjustAnalytics::LogEvent("interstitial_show", {{"scene", scene}});
}

void AdjustAnalytics_Game::OnInterstitialAdClick(const std::string& scene) {
    AdjustAnalytics::LogEvent("interstitial_tap", {{"scene", scene}});
}

void AdjustAnalytics_Game::OnRewardAdShow(const std::string& scene) {
    AdjustAnalytics::LogEvent("video_show", {{"scene", scene}});
}

void AdjustAnalytics_Game::OnRewardAdClick(const std::string& scene) {
    AdjustAnalytics::LogEvent("video_tap", {{"scene", scene}});
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AdjustAnalytics);
