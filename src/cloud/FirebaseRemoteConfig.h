#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Vantor::Toolkits {

// Typed reads of the remote configuration. Every TryGet answers false with a zero value until
// the defaults have been handed over and a fetch has been activated; after that it answers
// true for every key, unknown keys giving the service's static value (0, false, "").
class FirebaseRemoteConfig {
public:
    // Set by the start-up sequence: defaults handed to the service, fetch activated.
    static inline bool _isReady = false;
    static inline bool _hasGotData = false;
    // Invoked once after a successful fetch has been activated and synchronised; the
    // Dispatcher sets it to the remote settings' refresh, replacing any earlier one.
    static inline std::function<void()> onSyncConfig;
    // The defaults handed to the service: the app settings' remoteConfigs.
    static inline std::map<std::string, double> defaults;

    // Hands the defaults to the service, then fetches from the configured remote-settings
    // source once, activates and synchronises.
    static void Initialize();

    static bool IsDataAvailable() { return _isReady && _hasGotData; }
    // Whether the activated fetch carried `key`; a key it left out reads as the service's
    // static value, which is no reason to change a setting.
    static bool IsFetched(std::string_view key);

    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
    static double GetDoubleConfig(std::string_view key, double defaultValue);
    static bool GetBoolConfig(std::string_view key, bool defaultValue);

    static bool TryGetStringConfig(std::string_view key, std::string& value);
    static bool TryGetLongConfig(std::string_view key, int64_t& value);
    static bool TryGetDoubleConfig(std::string_view key, double& value);
    static bool TryGetBoolConfig(std::string_view key, bool& value);

    static void ResetStatics();

private:
    static void Fetch();
    static void SyncConfigData();
};

}  // namespace Vantor::Toolkits
