#pragma once

#include <nlohmann/json.hpp>

namespace Tile::Script {

// {"ads": {...}}: settings of the ad simulator by kind, in the form of AdSimulator.json.
struct AdsStep {
    nlohmann::json settings;
};

// Checks the step's value; throws std::invalid_argument naming the bad member.
AdsStep ParseAdsStep(const nlohmann::json& value);
// Applies the named settings over the run's; loads asked for afterwards follow them.
void ApplyAdsStep(const AdsStep& step);
// The dump's "ad": the kind and scene of the full-screen ad on screen, or null.
nlohmann::ordered_json AdOnScreen();

}  // namespace Tile::Script
