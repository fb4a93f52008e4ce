/*
 * Loads the application's settings from a JSON asset and keeps them as one lazily created
 * instance. Instance reads the asset on first use and passes it to Parse, which relies on
 * from_json to lay the fields over a default-built object. Missing or unreadable input falls back
 * to defaults with a log entry, so callers always get a usable object. The instance and the flag
 * telling where it came from belong together and are reset together.
 */
#include "src/settings/AppSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"
#include "src/persistence/JsonFields.h"

namespace Vantor::Toolkits {

namespace {

constexpr const char* kAsset = "AppSettings";

// The pointer lives inside a function so that it is constructed at first use, whatever the order
// in which other static objects are initialized.
std::unique_ptr<AppSettings>& Slot() {
    static std::unique_ptr<AppSettings> instance;
    return instance;
}

// True only when the current instance was parsed from the asset, not when it holds fallback
// defaults.
bool g_fromAsset = false;

// The asset's settings, or none when the text is not a readable JSON object (logged).
std::optional<AppSettings> Parse(std::string_view text) {
    // Covers both broken JSON text and an exception thrown while the fields are converted; either
    // one ends in an empty result.
    try {
        auto j = engine::JsonFile::Parse(text);
        if (!j.is_object()) {
            engine::Log::Error("[AppSettings] Asset is not a JSON object, using default values");
            return std::nullopt;
        }
        // get starts from a default-constructed AppSettings, which is why keys missing in the
        // asset end up with their defaults.
        return j.get<AppSettings>();
    } catch (const std::exception& e) {
        engine::Log::Error(
            fmt::format("[AppSettings] Asset unreadable, using default values: {0}", e.what()));
        return std::nullopt;
    }
}

// Enumerations are written by name; a number is accepted too.
template <class E, class Parse>
void ReadEnum(const nlohmann::json& j, const char* key, E& field, Parse parse, size_t count) {
    // A missing key or a null keeps the field without a word; only a value that is present but
    // unusable reaches the warning at the end.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (it->is_string()) {
        // An unknown name does not return here but falls through to the warning.
        if (auto parsed = parse(it->template get<std::string>())) {
            field = *parsed;
            return;
        }
    } else if (it->is_number_integer()) {
        auto value = it->template get<int64_t>();
        // The sign is tested before the cast, since a negative number would turn into a huge
        // unsigned one. With a count of 5, the values 0 to 4 pass while 5 and -1 are refused.
        if (value >= 0 && static_cast<size_t>(value) < count) {
            field = static_cast<E>(value);
            return;
        }
    }
    engine::Log::Warning(
        fmt::format("[{0}] Field \"{1}\" ignored, default kept: {2}", kAsset, key, it->dump()));
}

}  // namespace

void to_json(nlohmann::json& j, const RemoteConfig& v) {
    j = nlohmann::json{{"configName", v.configName}, {"configValue", v.configValue}};
}

void from_json(const nlohmann::json& j, RemoteConfig& v) {
    FrameWork::ReadField(j, "configName", v.configName, "RemoteConfig");
    FrameWork::ReadField(j, "configValue", v.configValue, "RemoteConfig");
}

// Enumerations are written as names, which ReadEnum reads back. Absent adjustSettings are written
// as null, and from_json passes over a null, so they stay absent after a round trip.
void to_json(nlohmann::json& j, const AppSettings& v) {
    j = nlohmann::json{
        {"debugEnabled", v.debugEnabled},
        {"currentPlatform", ToString(v.currentPlatform)},
        {"includePAI", v.includePAI},
        {"targetFrameRate", v.targetFrameRate},
        {"screenNeverSleep", v.screenNeverSleep},
        {"disableEngineAnalytics", v.disableEngineAnalytics},
        {"enableDynamicPermission", v.enableDynamicPermission},
        {"dynamicPermissions", v.dynamicPermissions},
        {"enableGDPR", v.enableGDPR},
        {"privacyPolicyURL", v.privacyPolicyURL},
        {"termsOfServiceURL", v.termsOfServiceURL},
        {"storePageURL", v.storePageURL},
        {"storeDeepLinkURL", v.storeDeepLinkURL},
        {"makerSiteURL", v.makerSiteURL},
        {"gdprCountries", v.gdprCountries},
        {"enableFirbaseAnalytics", v.enableFirbaseAnalytics},
        {"enableAdjustAnalytics", v.enableAdjustAnalytics},
        {"enableFirebaseMessage", v.enableFirebaseMessage},
        {"enableFirbaseRemoteConfig", v.enableFirbaseRemoteConfig},
        {"adjustSettings", v.adjustSettings ? nlohmann::json(*v.adjustSettings) : nullptr},
        {"remoteConfigs", v.remoteConfigs},
        {"currentMediation", ToString(v.currentMediation)},
        {"adSettingInfo", v.adSettingInfo},
        {"stageHost", v.stageHost},
        {"stageToken", v.stageToken},
        {"remoteConfigSource", v.remoteConfigSource},
        {"notificationImageSource", v.notificationImageSource},
        {"enableFacebookAnalytics", v.enableFacebookAnalytics},
        {"enableThinkingDataAnalytics", v.enableThinkingDataAnalytics},
        {"ThinkingDataAppID", v.ThinkingDataAppID},
        {"ThinkingDataServelUrl", v.ThinkingDataServelUrl},
        {"selectAdjustPlatform", ToString(v.selectAdjustPlatform)},
        {"enableInAppAds", v.enableInAppAds},
        {"enableInAppPurchase", v.enableInAppPurchase},
        {"enableGooglePlayLogin", v.enableGooglePlayLogin},
        {"enableGooglePlayLeaderboard", v.enableGooglePlayLeaderboard},
        {"enableLocalData", v.enableLocalData},
        {"enableDebugConsole", v.enableDebugConsole},
    };
}

// The key strings are the file format. Changing one here but not in to_json and the asset makes
// the field look missing, and it then keeps its default.
void from_json(const nlohmann::json& j, AppSettings& v) {
    using FrameWork::ReadField;
    ReadField(j, "debugEnabled", v.debugEnabled, kAsset);
    ReadEnum(j, "currentPlatform", v.currentPlatform, ParsePlatform, platformStrs.size());
    ReadField(j, "includePAI", v.includePAI, kAsset);
    ReadField(j, "targetFrameRate", v.targetFrameRate, kAsset);
    ReadField(j, "screenNeverSleep", v.screenNeverSleep, kAsset);
    ReadField(j, "disableEngineAnalytics", v.disableEngineAnalytics, kAsset);
    ReadField(j, "enableDynamicPermission", v.enableDynamicPermission, kAsset);
    ReadField(j, "dynamicPermissions", v.dynamicPermissions, kAsset);
    ReadField(j, "enableGDPR", v.enableGDPR, kAsset);
    ReadField(j, "privacyPolicyURL", v.privacyPolicyURL, kAsset);
    ReadField(j, "termsOfServiceURL", v.termsOfServiceURL, kAsset);
    ReadField(j, "storePageURL", v.storePageURL, kAsset);
    ReadField(j, "storeDeepLinkURL", v.storeDeepLinkURL, kAsset);
    ReadField(j, "makerSiteURL", v.makerSiteURL, kAsset);
    ReadField(j, "gdprCountries", v.gdprCountries, kAsset);
    ReadField(j, "enableFirbaseAnalytics", v.enableFirbaseAnalytics, kAsset);
    ReadField(j, "enableAdjustAnalytics", v.enableAdjustAnalytics, kAsset);
    ReadField(j, "enableFirebaseMessage", v.enableFirebaseMessage, kAsset);
    ReadField(j, "enableFirbaseRemoteConfig", v.enableFirbaseRemoteConfig, kAsset);
    // Read only from an object, so that null or another type leaves the member as it was instead
    // of creating an empty set of Adjust settings. No warning is logged for this.
    if (auto it = j.find("adjustSettings"); it != j.end() && it->is_object()) {
        v.adjustSettings = it->get<AdjustSettings>();
    }
    ReadField(j, "remoteConfigs", v.remoteConfigs, kAsset);
    // The 5 is the number of mediation values and bounds only the numeric form. A new enumerator
    // needs it raised, or its number would be refused while its name is accepted.
    ReadEnum(j, "currentMediation", v.currentMediation, ParseAdsMediation, 5);
    // A nested object with a lenient reader of its own.
    ReadField(j, "adSettingInfo", v.adSettingInfo, kAsset);
    ReadField(j, "stageHost", v.stageHost, kAsset);
    ReadField(j, "stageToken", v.stageToken, kAsset);
    ReadField(j, "remoteConfigSource", v.remoteConfigSource, kAsset);
    ReadField(j, "notificationImageSource", v.notificationImageSource, kAsset);
    ReadField(j, "enableFacebookAnalytics", v.enableFacebookAnalytics, kAsset);
    ReadField(j, "enableThinkingDataAnalytics", v.enableThinkingDataAnalytics, kAsset);
    ReadField(j, "ThinkingDataAppID", v.ThinkingDataAppID, kAsset);
    ReadField(j, "ThinkingDataServelUrl", v.ThinkingDataServelUrl, kAsset);
    ReadEnum(j, "selectAdjustPlatform", v.selectAdjustPlatform, ParsePlatform, platformStrs.size());
    ReadField(j, "enableInAppAds", v.enableInAppAds, kAsset);
    ReadField(j, "enableInAppPurchase", v.enableInAppPurchase, kAsset);
    ReadField(j, "enableGooglePlayLogin", v.enableGooglePlayLogin, kAsset);
    ReadField(j, "enableGooglePlayLeaderboard", v.enableGooglePlayLeaderboard, kAsset);
    ReadField(j, "enableLocalData", v.enableLocalData, kAsset);
    ReadField(j, "enableDebugConsole", v.enableDebugConsole, kAsset);
}

// Builds a separate object: neither the shared instance nor its origin flag changes. Text that
// cannot be read gives plain defaults.
AppSettings AppSettings::FromText(std::string_view text) {
    return Parse(text).value_or(AppSettings{});
}

// The first call loads and later calls return the same object, so changes made through the
// reference are seen by all other callers. The reference stays valid until ResetStatics.
AppSettings& AppSettings::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto text = engine::Resources::LoadText(kAsset);
        if (text) {
            auto parsed = Parse(*text);
            // Set from the parse result, so an asset that exists but cannot be read counts as not
            // loaded. With no asset the flag is left alone and is still false from the start or
            // the last reset.
            g_fromAsset = parsed.has_value();
            slot = std::make_unique<AppSettings>(parsed.value_or(AppSettings{}));
        } else {
            engine::Log::Warning("[AppSettings] No asset found, using default values");
            slot = std::make_unique<AppSettings>();
        }
    }
    return *slot;
}

bool AppSettings::LoadedFromAsset() {
    // The flag has no meaning before a load, so the load is forced first.
    Instance();
    return g_fromAsset;
}

// Destroys the instance, so references handed out earlier must not be used afterwards. The next
// call to Instance reads the asset again and drops any change made at run time.
void AppSettings::ResetStatics() {
    Slot().reset();
    g_fromAsset = false;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AppSettings);
