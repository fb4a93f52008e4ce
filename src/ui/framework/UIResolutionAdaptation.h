#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace UIFrame {

// An alternative position and scale for screens wider than 1:2 (long side under twice the
// short side). The values are applied again after each orientation change, never undone.
class UIResolutionAdaptation : public engine::Component {
public:
    bool isPortrait = true;
    engine::Vector2 anchoredPosition{0, 0};
    engine::Vector2 localScale{1, 1};

    void ResolutionAdaptation();
    void OnScreenOrientationChanged();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _orientation;
};

}  // namespace UIFrame
