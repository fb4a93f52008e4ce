#include "src/ui/framework/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

namespace UIFrame {

void UIBase::Show() {
    // Activation comes first, so the object is active when the trigger is set.
    gameObject().SetActive(true);
    // Optional: a panel without an animator simply appears and goes.
    if (animator) animator->SetTrigger("Show");
}

void UIBase::Hide() {
    if (animator) {
        animator->SetTrigger("Hide");
        return;
    }
    gameObject().SetActive(false);
}

engine::RectTransform* UIBase::rectTrans() {
    if (!_rectTransform) _rectTransform = &transform();
    return _rectTransform;
}

bool UIBase::IsShowing() const {
    return gameObject().activeSelf();
}

}  // namespace UIFrame
