/*
 * Reports full panels to UISystem as they show and hide, skipping the report when no system
 * exists.
 */
#include "src/ui/framework/UIFullPanel.h"

#include "engine/core/GameObject.h"
#include "src/ui/framework/UISystem.h"

namespace UIFrame {

void UIFullPanel::Start() {
    // A panel visible from the start reports itself here.
    if (!defaultShow) return;
    if (UISystem* system = UISystem::Instance()) system->OnFullPanelShow(this);
}

void UIFullPanel::Show() {
    UIPanel::Show();
    gameObject().SetAsLastSibling();
    if (UISystem* system = UISystem::Instance()) system->OnFullPanelShow(this);
}

void UIFullPanel::Hide() {
    UIBase::Hide();
    if (UISystem* system = UISystem::Instance()) system->OnFullPanelHide(this);
}

void UIFullPanel::OnlyHide() {
    // Hides without telling UISystem, unlike Hide.
    UIBase::Hide();
}

}  // namespace UIFrame
