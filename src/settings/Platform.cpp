/*
 * Maps platform values to their enumerator names and back through one table indexed by the enum's
 * number, so the table must keep the enum's order.
 */
#include "src/settings/Platform.h"

namespace Vantor::Toolkits {

namespace {
constexpr std::array<std::string_view, 8> kNames = {
    "PREINSTALLED", "PREINSTALLEDPAI", "GOOGLEPLAY", "APPLESTORE", "GETAPPS",
    "VIVO",         "VIVO_GP",         "FLAT"};
}

std::string_view ToString(Platform value) {
    auto index = static_cast<size_t>(value);
    // A negative value casts to a huge index, so it gives an empty name too.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Platform> ParsePlatform(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Platform>(i);
    }
    return std::nullopt;
}

}  // namespace Vantor::Toolkits
