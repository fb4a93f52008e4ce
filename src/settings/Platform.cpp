/*
 * Converts platforms to upper-case names and back through one table, whose order must match the
 * enum's numeric values.
 */
#include "src/settings/Platform.h"

namespace Vantor::Toolkits {

namespace {
constexpr std::array<std::string_view, 8> kPlatformNames = {
    "PREINSTALLED", "PREINSTALLEDPAI", "GOOGLEPLAY", "APPLESTORE", "GETAPPS",
    "VIVO",         "VIVO_GP",         "FLAT"};
}

std::string_view ToString(Platform value) {
    // A negative value becomes a huge index in this cast, so the single upper bound check below
    // rejects both ends.
    auto index = static_cast<size_t>(value);
    return index < kPlatformNames.size() ? kPlatformNames[index] : std::string_view{};
}

std::optional<Platform> ParsePlatform(std::string_view name) {
    for (size_t i = 0; i < kPlatformNames.size(); ++i) {
        if (kPlatformNames[i] == name) return static_cast<Platform>(i);
    }
    return std::nullopt;
}

}  // namespace Vantor::Toolkits
