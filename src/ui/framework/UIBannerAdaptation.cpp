/*
 * Switches a rectangle between its own position and a banner position as AdManager's events
 * arrive.
 */
#include "src/ui/framework/UIBannerAdaptation.h"

#include "engine/core/RectTransform.h"
#include "src/toolkits/ads/AdManager.h"

namespace UIFrame {

using Vantor::Toolkits::AdManager;

void UIBannerAdaptation::Awake() {
    // Read once, before connecting: hiding the banner returns here, even if the rectangle was
    // moved in between.
    _basePos = transform().anchoredPosition();
    _banner += AdManager::onBannerDisplay.Connect([this](int height) { OnBannerShow(height); });
    _banner += AdManager::onBannerHide.Connect([this] { OnBannerHide(); });
}

void UIBannerAdaptation::OnBannerShow(int) {
    transform().SetAnchoredPosition(anchoredPosition);
}

void UIBannerAdaptation::OnBannerHide() {
    transform().SetAnchoredPosition(_basePos);
}

}  // namespace UIFrame
