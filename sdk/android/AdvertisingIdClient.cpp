/*
 * Answers with an id set by SetDeviceId if there was such a call, otherwise with the environment
 * variable, which is read again on each request.
 */
#include "sdk/android/AdvertisingIdClient.h"

#include <cstdlib>

#include "engine/core/StaticResets.h"

namespace android {

namespace {

struct State {
    // Separates "set to none" from "not set": SetDeviceId(nullopt) hides the environment variable
    // until ResetStatics.
    bool set = false;
    std::optional<std::string> id;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::optional<AdvertisingIdClient::Info> AdvertisingIdClient::getAdvertisingIdInfo() {
    if (S().set) {
        if (!S().id) return std::nullopt;
        return Info{*S().id};
    }
    // An empty variable counts as no id.
    if (const char* fromEnvironment = std::getenv("TILEVO_ADVERTISING_ID");
        fromEnvironment && *fromEnvironment)
        return Info{fromEnvironment};
    return std::nullopt;
}

void AdvertisingIdClient::SetDeviceId(std::optional<std::string> id) {
    S().set = true;
    S().id = std::move(id);
}

void AdvertisingIdClient::ResetStatics() {
    S() = State{};
}

}  // namespace android

TILEVO_REGISTER_RESET(android::AdvertisingIdClient);
