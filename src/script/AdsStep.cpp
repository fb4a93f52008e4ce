/*
 * Turns a script's ads step into simulator settings and reports the ad on screen as JSON.
 */
#include "src/script/AdsStep.h"

#include <stdexcept>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"

namespace Tile::Script {

AdsStep ParseAdsStep(const nlohmann::json& value) {
    if (!value.is_object() || value.empty())
        throw std::invalid_argument(
            "expects an object of ad kinds (interstitial, rewarded, banner, appopen)");
    (void)adsim::ParseSettings(value, adsim::Settings{});
    // Reached only when the trial parse above did not throw. Its result is dropped and the raw
    // JSON kept, because the settings to merge over are known only when the step is applied.
    return AdsStep{value};
}

void ApplyAdsStep(const AdsStep& step) {
    adsim::Settings& current = adsim::AdSimulator::Current();
    current = adsim::ParseSettings(step.settings, current);
}

nlohmann::ordered_json AdOnScreen() {
    const auto show = adsim::AdScreen::Showing();
    if (!show) return nullptr;
    nlohmann::ordered_json ad;
    ad["kind"] = adsim::KindName(show->kind);
    // An empty placement becomes JSON null, not an empty string.
    ad["scene"] = show->placement.empty() ? nlohmann::ordered_json()
                                          : nlohmann::ordered_json(show->placement);
    ad["network"] = show->network;
    return ad;
}

}  // namespace Tile::Script
