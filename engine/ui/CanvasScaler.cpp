#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 v) {
    referenceResolution_ = {std::max(1.0f, v.x), std::max(1.0f, v.y)};
    cachedScreen_ = {};
}

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    // The cache starts at the zero screen, whose answer is 1.
    if (screenSize.x != cachedScreen_.x || screenSize.y != cachedScreen_.y) {
        cachedFactor_ = ScaleFactor(screenSize, referenceResolution_, match_);
        cachedScreen_ = screenSize;
    }
    return cachedFactor_;
}

float CanvasScaler::ScaleFactor(Vector2 screenSize, Vector2 reference, float match) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // A logarithmic blend keeps the scale the same whether the screen grows in width or height.
    float logWidth = std::log2(screenSize.x / reference.x);
    float logHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

}  // namespace engine
