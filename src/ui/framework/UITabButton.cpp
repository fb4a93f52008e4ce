/*
 * Switches a tab between two looks and shows or hides its page to match. A click selects this tab
 * first, then the group turns the others off through SetSelected, and onClick fires last. Showing
 * the page runs the hook set in Awake, which clears the red point.
 */
#include "src/ui/framework/UITabButton.h"

#include "engine/core/GameObject.h"
#include "src/ui/framework/UITabBtnGroup.h"
#include "src/ui/framework/UITabPage.h"

namespace UIFrame {

void UITabButton::Awake() {
    if (page) page->onShow = [this] { HideRedPoint(); };
}

void UITabButton::OnEnable() {
    myRectTrans = &transform();
}

void UITabButton::SetSelected(bool selected) {
    _isSelected = selected;
    UpdateView();
}

void UITabButton::UpdateView() {
    // SetSelected can arrive before OnEnable has cached the transform.
    if (!myRectTrans) myRectTrans = &transform();
    if (bgNormal && bgSelected) {
        bgNormal->gameObject().SetActive(!_isSelected);
        bgSelected->gameObject().SetActive(_isSelected);
        myRectTrans->SetSizeDelta((_isSelected ? bgSelected : bgNormal)->sizeDelta());
    }
    if (iconNormal && iconSelected) {
        iconNormal->SetActive(!_isSelected);
        iconSelected->SetActive(_isSelected);
    }
    if (page) {
        if (_isSelected) {
            page->Show();
        } else {
            page->Hide();
        }
    }
}

void UITabButton::ShowRedPoint() {
    if (objRedPoint) objRedPoint->SetActive(true);
}

void UITabButton::HideRedPoint() {
    if (objRedPoint) objRedPoint->SetActive(false);
}

void UITabButton::OnPointerClick(engine::PointerEventData&) {
    // A click on the selected tab ends here, so onClick reports changes only.
    if (_isSelected) return;
    SetSelected(true);
    if (group) group->OnTabSelected(this);
    onClick.Invoke();
}

}  // namespace UIFrame
