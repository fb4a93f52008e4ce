#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/settings/AdSettingInfo.h"
#include "src/settings/AdjustSettings.h"
#include "src/settings/AdsMediation.h"
#include "src/settings/Platform.h"

namespace Vantor::Toolkits {

// A default value handed to the remote configuration service.
struct RemoteConfig {
    std::string configName;
    double configValue = 0;
};

// The settings asset that switches the services on and off. The member initialisers are the
// defaults of a new asset; the shipped "AppSettings" resource may differ.
struct AppSettings {
    bool debugEnabled = false;
    Platform currentPlatform = Platform::GOOGLEPLAY;
    bool includePAI = false;
    int targetFrameRate = 60;
    bool screenNeverSleep = true;
    bool disableEngineAnalytics = true;
    bool enableDynamicPermission = true;
    std::vector<std::string> dynamicPermissions = {"android.permission.READ_PHONE_STATE"};
    bool enableGDPR = true;
    std::string privacyPolicyURL = "https://www.tilevo.app/privacy-policy.html";
    std::string termsOfServiceURL = "https://www.tilevo.app/terms-of-service.html";
    // The store's web page and its app deep link for the package, and the maker's web site.
    std::string storePageURL = "https://play.google.com/store/apps/details?id=com.vantor.tilevo";
    std::string storeDeepLinkURL = "market://details?id=com.vantor.tilevo";
    std::string makerSiteURL = "https://www.tilevo.app";
    std::vector<std::string> gdprCountries = {
        "AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
        "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PY", "RO", "SE", "SI", "SK", "IN"};
    bool enableFirbaseAnalytics = true;
    bool enableAdjustAnalytics = true;
    bool enableFirebaseMessage = false;
    bool enableFirbaseRemoteConfig = true;
    std::optional<AdjustSettings> adjustSettings;
    std::vector<RemoteConfig> remoteConfigs = {{"IS_TIME", 30}, {"IS_LEVEL", 6}};
    AdsMediation currentMediation = AdsMediation::MINTADS;
    // Where the network services live; services.json in the data folder overrides the
    // addresses (ServiceAddresses). Empty means not configured: nothing is sent or fetched.
    std::string stageHost;
    std::string stageToken = "Tk4wPz7RmQ2v";
    std::string remoteConfigSource;
    std::string notificationImageSource;
    AdSettingInfo adSettingInfo;

    // Carried by the asset, read by nothing in the game.
    bool enableFacebookAnalytics = true;
    bool enableThinkingDataAnalytics = false;
    std::string ThinkingDataAppID = "5c1d9e0b7a3f4e2d8b6a0c9f1e7d3b25";
    std::string ThinkingDataServelUrl = "https://receiver.tilevo.app";
    Platform selectAdjustPlatform = Platform::GOOGLEPLAY;
    bool enableInAppAds = true;
    bool enableInAppPurchase = false;
    bool enableGooglePlayLogin = false;
    bool enableGooglePlayLeaderboard = false;
    bool enableLocalData = true;
    bool enableDebugConsole = false;

    // The asset "AppSettings", loaded on first use and kept for the run. A missing or
    // unreadable asset gives the defaults above, with one log line.
    static AppSettings& Instance();
    // Whether Instance() came from a readable asset rather than the built-in defaults.
    static bool LoadedFromAsset();
    // Parses asset text; bad text or fields fall back to the defaults with a log line.
    static AppSettings FromText(std::string_view text);
    static void ResetStatics();
};

void to_json(nlohmann::json& j, const RemoteConfig& v);
void from_json(const nlohmann::json& j, RemoteConfig& v);
void to_json(nlohmann::json& j, const AppSettings& v);
void from_json(const nlohmann::json& j, AppSettings& v);

}  // namespace Vantor::Toolkits
