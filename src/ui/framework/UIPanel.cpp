/*
 * Ties a panel's visibility and sibling position to UISystem, which is skipped when there is no
 * instance.
 */
#include "src/ui/framework/UIPanel.h"

#include "engine/core/GameObject.h"
#include "src/ui/framework/UISystem.h"

namespace UIFrame {

void UIPanel::Awake() {
    gameObject().SetActive(defaultShow);
}

void UIPanel::Show() {
    UIBase::Show();
    if (UISystem* system = UISystem::Instance()) {
        system->SortAll();
        if (defaultShow) system->AddUI(this, SortOrder());
    }
}

void UIPanel::Remove() {
    if (UISystem* system = UISystem::Instance()) system->RemovePanel(this);
}

void UIPanel::UpdateShortOrder() {
    // The initial -1 means no order was set, so the panel keeps its current sibling position.
    if (_sortOrder >= 0) gameObject().SetSiblingIndex(_sortOrder);
}

}  // namespace UIFrame
