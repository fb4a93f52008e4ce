/*
 * Turns an ad mediation value into its name and back through one table.
 */
#include "src/settings/AdsMediation.h"

#include <array>

namespace Vantor::Toolkits {

namespace {
// A name's position is its enum value, so the order must follow the enum.
constexpr std::array<std::string_view, 5> kMediationNames = {"MINTADS", "IRONSOURCE", "GOOGLEADMOB",
                                                             "MAX_APPLOVIN", "TOPON"};
}

// A value outside the table gives an empty view.
std::string_view ToString(AdsMediation value) {
    auto index = static_cast<size_t>(value);
    return index < kMediationNames.size() ? kMediationNames[index] : std::string_view{};
}

// The match is exact, including case: "topon" gives nullopt.
std::optional<AdsMediation> ParseAdsMediation(std::string_view name) {
    for (size_t i = 0; i < kMediationNames.size(); ++i) {
        if (kMediationNames[i] == name) return static_cast<AdsMediation>(i);
    }
    return std::nullopt;
}

}  // namespace Vantor::Toolkits
