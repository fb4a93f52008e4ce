#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace UIFrame {

// An animated on/off switch: a sliding knob over a fill that grows or fills when on.
class UIOnOffButton : public engine::Component, public engine::IPointerClickHandler {
public:
    // The fills are optional: a switch animates the fill rect and fill image it has.
    engine::RectTransform* rectFill = nullptr;
    engine::Image* imageFill = nullptr;
    engine::RectTransform* rectHandle = nullptr;  // the knob
    float doAnimTime = 0.5f;
    float fillSizeXOn = 0;
    float fillSizeXOff = 0;
    float buttonPosXOn = 0;
    float buttonPosXOff = 0;
    // Only clicks report; setting IsOn from code does not.
    std::function<void(bool)> onButtonClick;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void OnFillComplete();

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    bool _isOn = true;
};

}  // namespace UIFrame
