#include "src/ui/framework/UIClickPanel.h"

#include "engine/core/GameObject.h"

namespace UIFrame {

void UIClickPanel::Awake() {
    gameObject().SetActive(false);
}

void UIClickPanel::Show(std::function<void()> clickEvent) {
    Show();
    onClick = std::move(clickEvent);
}

void UIClickPanel::Hide() {
    UIBase::Hide();
    onClick = nullptr;
}

void UIClickPanel::OnPointerDown(engine::PointerEventData&) {
    // The handler may hide or show this panel; call a copy.
    if (auto handler = onClick) handler();
    if (autoHide) Hide();
}

}  // namespace UIFrame
