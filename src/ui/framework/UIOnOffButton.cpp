#include "src/ui/framework/UIOnOffButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace UIFrame {

void UIOnOffButton::SetIsOn(bool on) {
    _isOn = on;
    // A switch shows its state by a fill rectangle, a fill image or both; each is optional.
    if (rectFill) engine::Tweens::Kill(rectFill);
    if (imageFill) engine::Tweens::Kill(imageFill);
    engine::Tweens::Kill(rectHandle);
    if (on) {
        // Both, in case the switch went off before: its completion hid them.
        if (imageFill) imageFill->gameObject().SetActive(true);
        if (rectFill) rectFill->gameObject().SetActive(true);
    }
    if (rectFill) {
        engine::Vector2 size{on ? fillSizeXOn : fillSizeXOff, rectFill->sizeDelta().y};
        engine::Tweens::DOSizeDelta(*rectFill, size, doAnimTime).OnComplete([this] {
            OnFillComplete();
        });
    }
    if (imageFill)
        engine::Tweens::DOFillAmount(imageFill, on ? 1.0f : 0.0f, doAnimTime).OnComplete([this] {
            OnFillComplete();
        });
    engine::Tweens::DOAnchorPosX(*rectHandle, on ? buttonPosXOn : buttonPosXOff, doAnimTime);
}

void UIOnOffButton::OnFillComplete() {
    if (_isOn) return;
    // Either fill may be absent (see SetIsOn).
    if (rectFill) rectFill->gameObject().SetActive(false);
    if (imageFill) imageFill->gameObject().SetActive(false);
}

void UIOnOffButton::OnPointerClick(engine::PointerEventData&) {
    SetIsOn(!IsOn());
    if (onButtonClick) onButtonClick(IsOn());
}

}  // namespace UIFrame
