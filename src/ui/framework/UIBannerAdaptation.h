#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace UIFrame {

// Moves a rectangle out of the way while the ad banner shows.
class UIBannerAdaptation : public engine::Component {
public:
    // Where the rectangle sits while a banner is shown.
    engine::Vector2 anchoredPosition;

    void OnBannerShow(int height);
    void OnBannerHide();

protected:
    void Awake() override;

private:
    engine::Vector2 _basePos;
    // Disconnect on destruction.
    engine::ConnectionBag _banner;
};

}  // namespace UIFrame
