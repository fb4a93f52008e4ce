/*
 * Shows the page first, then runs onShow if one is set.
 */
#include "src/ui/framework/UITabPage.h"

namespace UIFrame {

void UITabPage::Show() {
    UIBase::Show();
    if (onShow) onShow();
}

}  // namespace UIFrame
