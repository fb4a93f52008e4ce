#pragma once

#include <optional>
#include <string>

namespace android {

// The system's advertising-id client, as the game asks it through the Java bridge. A desktop
// has no advertising id: the answer is none unless TILEVO_ADVERTISING_ID names one or a test
// sets one (an all-zero id is what a phone reports when the user limits tracking).
class AdvertisingIdClient {
public:
    struct Info {
        std::string id;
        const std::string& getId() const { return id; }
    };

    static std::optional<Info> getAdvertisingIdInfo();
    static void SetDeviceId(std::optional<std::string> id);
    static void ResetStatics();
};

}  // namespace android
