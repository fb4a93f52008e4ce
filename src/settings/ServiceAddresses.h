#pragma once

#include <string>
#include <string_view>

namespace Vantor::Toolkits {

// The addresses of the network services: the stage-report host, the remote-settings source
// (an http or https address, or a local file path) and the source of notification pictures (a
// folder or an http or https base address). They come from the app settings; a
// "services.json" in the data folder overrides any of them, so testers can point the game at
// their own server. Read on first use and kept for the run.
struct ServiceAddresses {
    std::string stageHost;
    std::string remoteConfig;
    std::string notificationImages;

    static constexpr std::string_view kFileName = "services.json";

    static const ServiceAddresses& Current();
    // The asset's addresses overlaid by the override text; bad text or fields keep the
    // asset's values with one log line each.
    static ServiceAddresses WithOverrides(ServiceAddresses base, std::string_view overrideText);
    static void ResetStatics();
};

}  // namespace Vantor::Toolkits
