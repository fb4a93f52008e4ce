#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Vantor::Toolkits {

enum class Platform : int32_t {
    PREINSTALLED = 0,
    PREINSTALLEDPAI = 1,
    GOOGLEPLAY = 2,
    APPLESTORE = 3,
    GETAPPS = 4,
    VIVO = 5,
    VIVO_GP = 6,
    FLAT = 7,
};

// Display names by value, as the analytics "channel" property reports them.
inline constexpr std::array<std::string_view, 8> platformStrs = {
    "Preinstalled", "PreinstalledPAI", "GooglePlay", "AppleStore", "GetApps",
    "vivo",         "vivoGP",          "Flat"};

std::string_view ToString(Platform value);
std::optional<Platform> ParsePlatform(std::string_view name);

}  // namespace Vantor::Toolkits
