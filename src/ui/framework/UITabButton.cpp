/*
 * Turns a click into a change of tab: the clicked button selects itself, then its group deselects
 * the others, and each button updates its own look and page.
 */
#include "src/ui/framework/UITabButton.h"

#include "engine/core/GameObject.h"
#include "src/ui/framework/UITabBtnGroup.h"
#include "src/ui/framework/UITabPage.h"

namespace UIFrame {

void UITabButton::Awake() {
    page->onShow = [this] { HideRedPoint(); };
}

void UITabButton::OnEnable() {
    myRectTrans = &transform();
}

void UITabButton::SetSelected(bool selected) {
    _isSelected = selected;
    UpdateView();
}

void UITabButton::UpdateView() {
    // Selection may be set before OnEnable has run, so the transform is fetched here as well.
    if (!myRectTrans) myRectTrans = &transform();
    // The two looks are optional in pairs: a tab may change only its background or its icon.
    if (bgNormal && bgSelected) {
        bgNormal->gameObject().SetActive(!_isSelected);
        bgSelected->gameObject().SetActive(_isSelected);
        // The button takes the size of the visible background, which is why the group rebuilds its
        // row afterwards.
        myRectTrans->SetSizeDelta((_isSelected ? bgSelected : bgNormal)->sizeDelta());
    }
    if (iconNormal && iconSelected) {
        iconNormal->SetActive(!_isSelected);
        iconSelected->SetActive(_isSelected);
    }
    if (_isSelected) {
        page->Show();
    } else {
        page->Hide();
    }
}

void UITabButton::ShowRedPoint() {
    objRedPoint->SetActive(true);
}

void UITabButton::HideRedPoint() {
    objRedPoint->SetActive(false);
}

void UITabButton::OnPointerClick(engine::PointerEventData&) {
    // Clicking the open tab neither shows its page again nor fires onClick.
    if (_isSelected) return;
    SetSelected(true);
    group->OnTabSelected(this);
    onClick.Invoke();
}

}  // namespace UIFrame
