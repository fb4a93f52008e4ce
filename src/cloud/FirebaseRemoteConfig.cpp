/*
 * Reads typed values from the remote configuration store, but only once both start-up flags are
 * set. Until then the Get calls return the caller's default, and the TryGet calls fail with a
 * zeroed output. The flags are raised by Initialize and the fetch it starts, and ResetStatics
 * lowers them again.
 */
#include "src/cloud/FirebaseRemoteConfig.h"

#include "engine/core/StaticResets.h"
#include "sdk/appservices/RemoteConfigStore.h"

namespace Vantor::Toolkits {

using AppServices::RemoteConfigStore;

bool FirebaseRemoteConfig::IsFetched(std::string_view key) {
    return IsDataAvailable() &&
           RemoteConfigStore::GetValue(key).source == AppServices::ValueSource::Remote;
}

std::string FirebaseRemoteConfig::GetStringConfig(std::string_view key,
                                                  std::string_view defaultValue) {
    // The caller's default covers only the time before data is available. Afterwards a key the
    // store does not know gives the store's static value, not this default.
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
    // Cleared before the check, so a failed call cannot leave an older value in the caller's
    // variable.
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
    // Drops the listener as well, so it has to be set again before the next synchronisation.
    onSyncConfig = nullptr;
    defaults.clear();
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::FirebaseRemoteConfig);
