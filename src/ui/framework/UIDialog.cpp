/*
 * Opens and closes a dialog around its two events, which fire after the panel is shown and at the
 * end of Hide, so that UIDialogAnim can animate either step.
 */
#include "src/ui/framework/UIDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/ui/framework/UIDialogAnim.h"

namespace UIFrame {

void UIDialog::Awake() {
    defaultShow = false;
    UIPanel::Awake();
}

void UIDialog::Show() {
    UIPanel::Show();
    // Must be cleared before onShow fires: a listener sets it through ShowAnimating during Invoke,
    // and if it is still false afterwards the dialog counts as settled.
    _showAnimating = false;
    onShow.Invoke();
    gameObject().SetAsLastSibling();
    if (!_showAnimating) ShowSettled();
}

void UIDialog::ShowSettled() const {
    if (engine::Log::DebugEnabled())
        engine::Log::Debug("[UI] dialog " + gameObject().name() + " open");
}

void UIDialog::Hide() {
    if (gameObject().IsDestroying() || !gameObject().activeSelf()) return;
    auto* anim = GetComponent<UIDialogAnim>();
    if (!anim || !anim->hasHideAnim) UIBase::Hide();
    onHide.Invoke();
}

}  // namespace UIFrame
