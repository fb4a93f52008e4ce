/*
 * Adds show and hide events to a panel; UIDialogAnim listens to them to run its tweens.
 */
#include "src/ui/framework/UIDialog.h"

#include "engine/core/GameObject.h"
#include "src/ui/framework/UIDialogAnim.h"

namespace UIFrame {

void UIDialog::Awake() {
    defaultShow = false;
    UIPanel::Awake();
}

void UIDialog::Show() {
    UIPanel::Show();
    onShow.Invoke();
    gameObject().SetAsLastSibling();
}

void UIDialog::Hide() {
    // A dialog already inactive or being destroyed sends no onHide.
    if (gameObject().IsDestroying() || !gameObject().activeSelf()) return;
    auto* anim = GetComponent<UIDialogAnim>();
    if (!anim || !anim->hasHideAnim) UIBase::Hide();
    onHide.Invoke();
}

}  // namespace UIFrame
