/*
 * Recolours the label and raises onSelected when the toggle changes.
 */
#include "src/ui/framework/UIToggle.h"

#include "engine/ui/Text.h"

namespace UIFrame {

void UIToggle::Awake() {
    Toggle::Awake();
    if (!txtLabel) return;
    // Must precede the recolouring below, or selectedColor would be stored as the default.
    if (defColor.a == 0) defColor = txtLabel->color();
    if (isOn()) txtLabel->SetColor(selectedColor);
    _value = onValueChanged().Connect([this](bool on) {
        txtLabel->SetColor(on ? selectedColor : defColor);
        if (on) onSelected.Invoke(order);
    });
}

}  // namespace UIFrame
