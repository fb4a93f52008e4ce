#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vantor {

// The notification settings asset "NotificationConfig", loaded on first use.
struct NotificationConfig {
    static constexpr std::string_view TypeName = "NotificationConfig";

    std::string imagePath = "Notifications";  // under the read-only asset folder
    std::vector<std::string> images;
    std::string cachePath = "NotificationImages";  // under the persistent data folder
    std::string channelId = "Normal";

    std::filesystem::path ImageFullPath() const;
    std::filesystem::path CacheFullPath() const;

    static NotificationConfig& Instance();
    static void ResetStatics();
};

void to_json(nlohmann::json& j, const NotificationConfig& v);
void from_json(const nlohmann::json& j, NotificationConfig& v);

}  // namespace Vantor
