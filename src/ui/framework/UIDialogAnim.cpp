/*
 * Animates a dialog by listening to its onShow and onHide events. Each event stops the running
 * tweens, then starts one for the body (scale or background fade) and one for the mask. The body
 * tween carries the completion step: after a show it reports ShowSettled, after a hide it
 * deactivates the object.
 */
#include "src/ui/framework/UIDialogAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/ui/framework/UIDialog.h"

namespace UIFrame {

void UIDialogAnim::Awake() {
    if (!uiDialog) uiDialog = GetComponent<UIDialog>();
    // Without a dialog or a dialog body nothing is connected, so neither OnShow nor OnHide runs.
    if (!uiDialog || !uiDialog->transDlg) {
        trans = &transform();
        return;
    }
    trans = uiDialog->transDlg;
    _dialog += uiDialog->onShow.Connect([this] { OnShow(); });
    _dialog += uiDialog->onHide.Connect([this] { OnHide(); });
}

void UIDialogAnim::KillRunning() {
    _body.Kill();
    _mask.Kill();
}

void UIDialogAnim::OnShow() {
    if (!hasShowAnim) return;
    KillRunning();
    // Held weakly because the dialog may be destroyed before the tween completes.
    const engine::WeakRef<UIDialog> dialog = uiDialog;
    const auto settled = [dialog] {
        if (UIDialog* d = dialog.get()) d->ShowSettled();
    };
    if (showAnimType == AnimType::Blend) {
        // Optional: a dialog without a backdrop has nothing to fade in (see OnHide).
        if (imgBG) {
            imgBG->SetAlpha(0);
            _body = engine::Tweens::DOFade(imgBG, 1, showAnimTime)
                        .SetEase(showAnimEase)
                        .OnComplete(settled);
            // Called only when a fade has started; without a background, UIDialog::Show reports
            // settled itself.
            uiDialog->ShowAnimating();
        }
    } else {
        trans->SetLocalScale(engine::Vector3::zero());
        _body = engine::Tweens::DOScale(*trans, 1.0f, showAnimTime)
                    .SetEase(showAnimEase)
                    .OnComplete(settled);
        uiDialog->ShowAnimating();
        // An earlier Blend hide left the background at alpha 0, and scaling alone would not bring
        // it back.
        if (hideAnimType == AnimType::Blend && imgBG) imgBG->SetAlpha(1);
    }
    // Optional: a dialog may leave the scene behind it undimmed.
    if (imgBlendMask) {
        imgBlendMask->SetAlpha(0);
        _mask = engine::Tweens::DOFade(imgBlendMask, maskFade, showAnimTime).SetEase(kMaskEase);
    }
}

void UIDialogAnim::OnHide() {
    if (!hasHideAnim) return;
    KillRunning();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    engine::GameObject* dialogObject = &gameObject();
    // UIDialog::Hide leaves the object active when hasHideAnim is set, so this step is what
    // finally hides it.
    auto deactivate = [dialogObject] { dialogObject->SetActive(false); };
    if (hideAnimType == AnimType::Blend) {
        // Nothing to fade: the dialog must still end hidden.
        if (!imgBG) {
            deactivate();
        } else {
            _body = engine::Tweens::DOFade(imgBG, 0, hideAnimTime)
                        .SetEase(hideAnimEase)
                        .SetTarget(dialogObject)
                        .OnComplete(deactivate);
        }
    } else {
        _body = engine::Tweens::DOScale(*trans, 0.0f, hideAnimTime)
                    .SetEase(hideAnimEase)
                    .SetTarget(dialogObject)
                    .OnComplete(deactivate);
    }
    // Needs no completion step: it runs for the same hideAnimTime as the body tween, which
    // deactivates the object.
    if (imgBlendMask)
        _mask = engine::Tweens::DOFade(imgBlendMask, 0, hideAnimTime).SetEase(kMaskEase);
}

}  // namespace UIFrame
