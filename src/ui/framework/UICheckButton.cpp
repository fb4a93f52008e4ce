#include "src/ui/framework/UICheckButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace UIFrame {

void UICheckButton::Set(bool value, bool sendCallback) {
    // An unchanged value neither redraws nor notifies.
    if (value == m_IsOn) return;
    m_IsOn = value;
    UpdateView();
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void UICheckButton::UpdateView() {
    if (!spNormalBg) spNormalBg = imgBg->sprite();
    // Without a selected background the box keeps one look and only the icons change.
    if (spSelectedBg) imgBg->SetSprite(m_IsOn ? spSelectedBg : spNormalBg);
    imgIcon->SetActive(!m_IsOn);
    imgSelectedIcon->SetActive(m_IsOn);
}

void UICheckButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left || !isActiveAndEnabled()) return;
    Set(!m_IsOn, true);
}

}  // namespace UIFrame
