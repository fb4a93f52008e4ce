#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {

// The tutorial's three-step indicator in the HUD.
class UIGuideStep : public engine::Component {
public:
    engine::Image* imgFill = nullptr;
    engine::Image* imgStep = nullptr;
    engine::Text* txtStep1 = nullptr;
    engine::Text* txtStep2 = nullptr;
    engine::Text* txtStep3 = nullptr;

    static constexpr float kMoveTime = 0.25f;

    void SetStep(int step);
};

}  // namespace Tile::UI
