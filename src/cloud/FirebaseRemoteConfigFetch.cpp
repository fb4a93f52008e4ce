// Setting up and fetching the remote values, apart from reading them: only a program that
// fetches links HTTP.
#include "src/cloud/FirebaseRemoteConfig.h"

#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/settings/AppSettings.h"
#include "src/settings/ServiceAddresses.h"

namespace Vantor::Toolkits {

using AppServices::RemoteConfigStore;
using engine::Log;

void FirebaseRemoteConfig::Initialize() {
    Log::Info("FirebaseRemoteConfig Initialize...");
    // Rebuilt from the settings on each call. If two entries share a name, the later one wins.
    defaults.clear();
    for (const auto& entry : AppSettings::Instance().remoteConfigs)
        defaults[entry.configName] = entry.configValue;
    std::map<std::string, std::string> texts;
    // The store takes its defaults as text, so 0.5 is handed over as "0.5".
    for (const auto& [name, value] : defaults) texts[name] = fmt::format("{0}", value);
    const std::string source = ServiceAddresses::Current().remoteConfig;
    RemoteConfigStore::SetSource(source);
    // Without a source there is no service to ask: the stored values stay, quietly.
    RemoteConfigStore::SetDefaultsAsync(texts, [fetch = !source.empty()] {
        // Set even without a source. Nothing is fetched then, so _hasGotData stays false and the
        // readers keep answering with their defaults.
        _isReady = true;
        if (fetch) Fetch();
    });
}

// Three steps must succeed in turn: the fetch completes, its status is Success, and activation
// calls back. A failure in the first two logs and returns, leaving the flags and the settings
// untouched.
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
            // Raised before the synchronisation, because onSyncConfig runs at its end and its
            // reads would otherwise still be refused.
            _hasGotData = true;
            SyncConfigData();
        });
    });
}

// Copies the store's values into the app settings in place. Keys without a matching entry are
// ignored, and only the first entry of a name is updated. A value of 12.5 replaces the entry's
// number; -1 is logged and the old number stays.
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
                    // Dumping the text as JSON quotes and escapes it onto one line, and the
                    // replace handler keeps invalid UTF-8 from throwing.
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
        // Skips the listener, though entries updated before the exception keep their new values.
        return;
    }
    if (onSyncConfig) onSyncConfig();
}

}  // namespace Vantor::Toolkits
