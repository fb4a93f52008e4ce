#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a canvas with the screen: the reference resolution fills the screen along the matched
// axis (match 0 = width, 1 = height, in between a logarithmic blend).
class CanvasScaler : public Component {
public:
    static constexpr Kind kKind = kCanvasScaler;
    CanvasScaler() : Component(kKind) {}

    static constexpr Vector2 kDefaultReference{1080, 2160};

    Vector2 referenceResolution() const { return referenceResolution_; }
    // Components below one unit are raised to one.
    void SetReferenceResolution(Vector2 v);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) {
        match_ = Mathf::Clamp01(match);
        cachedScreen_ = {};
    }

    // Screen pixels per canvas unit for this screen size.
    float ScaleFactor(Vector2 screenSize) const;
    static float ScaleFactor(Vector2 screenSize, Vector2 reference, float match);

private:
    Vector2 referenceResolution_ = kDefaultReference;
    float match_ = 0;
    // The last answer, asked for many times a frame (every image's pixels per unit).
    mutable Vector2 cachedScreen_;
    mutable float cachedFactor_ = 1;
};

}  // namespace engine
