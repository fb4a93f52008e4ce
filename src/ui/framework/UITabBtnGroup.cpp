#include "src/ui/framework/UITabBtnGroup.h"

#include "engine/ui/LayoutGroup.h"
#include "src/ui/framework/UITabButton.h"

namespace UIFrame {

void UITabBtnGroup::OnTabSelected(UITabButton* selected) {
    for (UITabButton* button : tabBtns) {
        if (button != selected) button->SetSelected(false);
    }
    // Optional: tabs laid out by hand need no rebuild.
    if (horizontalLayoutGroup) horizontalLayoutGroup->Rebuild();
}

}  // namespace UIFrame
