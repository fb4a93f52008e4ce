#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace UIFrame {

// Different positions in portrait and landscape.
class UIOrientationAdaptation : public engine::Component {
public:
    engine::Vector2 anchoredPositionPortrait;
    engine::Vector2 anchoredPositionLandscape;
    // In portrait, moves down by the top inset.
    bool safeAreaOffsetY = false;

    void OnScreenOrientationChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _orientation;
};

}  // namespace UIFrame
