#include "src/cloud/FirebaseRemoteConfig.h"

#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/settings/AppSettings.h"
#include "src/settings/ServiceAddresses.h"

namespace Vantor::Toolkits {

using AppServices::RemoteConfigStore;
using engine::Log;

void FirebaseRemoteConfig::Initialize() {
    Log::Info("FirebaseRemoteConfig Initialize...");
    defaults.clear();
    for (const auto& entry : AppSettings::Instance().remoteConfigs)
        defaults[entry.configName] = entry.configValue;
    std::map<std::string, std::string> texts;
    for (const auto& [name, value] : defaults) texts[name] = fmt::format("{0}", value);
    const std::string source = ServiceAddresses::Current().remoteConfig;
    RemoteConfigStore::SetSource(source);
    // Without a source there is no service to ask: the stored values stay, quietly.
    RemoteConfigStore::SetDefaultsAsync(texts, [fetch = !source.empty()] {
        _isReady = true;
        if (fetch) Fetch();
    });
}

void FirebaseRemoteConfig::Fetch() {
    RemoteConfigStore::FetchAsync([](bool completed) {
        if (!completed) {
            Log::Error("Retrieval hasn't finished.");
            return;
        }
        const auto status = RemoteConfigStore::GetLastFetchStatus();
        if (status != AppServices::LastFetchStatus::Success) {
            Log::Error(fmt::format("{0} was unsuccessful\n{1}: {2}", "FetchComplete",
                                   "LastFetchStatus", AppServices::ToString(status)));
            if (AppSettings::Instance().debugEnabled)
                Log::Info("[FirebaseRemoteConfig] " + RemoteConfigStore::LastFetchError());
            return;
        }
        RemoteConfigStore::ActivateAsync([](bool) {
            Log::Info(fmt::format("Remote data loaded and ready for use. Last fetch time {0}.",
                                  RemoteConfigStore::LastFetchTime()));
            _hasGotData = true;
            SyncConfigData();
        });
    });
}

void FirebaseRemoteConfig::SyncConfigData() {
    try {
        auto& entries = AppSettings::Instance().remoteConfigs;
        for (const auto& key : RemoteConfigStore::Keys()) {
            for (auto& entry : entries) {
                if (entry.configName != key) continue;
                // A default takes a number of 0 or more; anything else keeps the one it has.
                const auto value = RemoteConfigStore::GetValue(key);
                const auto number = value.NumberValue();
                if (number && *number >= 0) {
                    entry.configValue = *number;
                } else {
                    Log::Error(fmt::format(
                        "[FirebaseRemoteConfig] {0} = {1} is not a number of 0 or more, kept {2}",
                        key,
                        nlohmann::json(value.text)
                            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        entry.configValue));
                }
                break;
            }
        }
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[FirebaseRemoteConfig] {0}", e.what()));
        return;
    }
    if (onSyncConfig) onSyncConfig();
}

bool FirebaseRemoteConfig::IsFetched(std::string_view key) {
    return IsDataAvailable() &&
           RemoteConfigStore::GetValue(key).source == AppServices::ValueSource::Remote;
}

std::string FirebaseRemoteConfig::GetStringConfig(std::string_view key,
                                                  std::string_view defaultValue) {
    if (!IsDataAvailable()) return std::string(defaultValue);
    return RemoteConfigStore::GetValue(key).StringValue();
}

double FirebaseRemoteConfig::GetDoubleConfig(std::string_view key, double defaultValue) {
    if (!IsDataAvailable()) return defaultValue;
    return RemoteConfigStore::GetValue(key).DoubleValue();
}

bool FirebaseRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    if (!IsDataAvailable()) return defaultValue;
    return RemoteConfigStore::GetValue(key).BooleanValue();
}

bool FirebaseRemoteConfig::TryGetStringConfig(std::string_view key, std::string& value) {
    value.clear();
    if (!IsDataAvailable()) return false;
    value = RemoteConfigStore::GetValue(key).StringValue();
    return true;
}

bool FirebaseRemoteConfig::TryGetLongConfig(std::string_view key, int64_t& value) {
    value = 0;
    if (!IsDataAvailable()) return false;
    value = RemoteConfigStore::GetValue(key).LongValue();
    return true;
}

bool FirebaseRemoteConfig::TryGetDoubleConfig(std::string_view key, double& value) {
    value = 0;
    if (!IsDataAvailable()) return false;
    value = RemoteConfigStore::GetValue(key).DoubleValue();
    return true;
}

bool FirebaseRemoteConfig::TryGetBoolConfig(std::string_view key, bool& value) {
    value = false;
    if (!IsDataAvailable()) return false;
    value = RemoteConfigStore::GetValue(key).BooleanValue();
    return true;
}

void FirebaseRemoteConfig::ResetStatics() {
    _isReady = false;
    _hasGotData = false;
    onSyncConfig = nullptr;
    defaults.clear();
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::FirebaseRemoteConfig);
