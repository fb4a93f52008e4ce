/*
 * Numbers the ad mediation choices and declares their conversion to and from names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vantor::Toolkits {

// Values run from 0 without gaps because they index the name table.
enum class AdsMediation : int32_t {
    MINTADS = 0,
    IRONSOURCE = 1,
    GOOGLEADMOB = 2,
    MAX_APPLOVIN = 3,
    TOPON = 4,
};

std::string_view ToString(AdsMediation value);
std::optional<AdsMediation> ParseAdsMediation(std::string_view name);

}  // namespace Vantor::Toolkits
