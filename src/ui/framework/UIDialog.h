#pragma once

#include "engine/core/Event.h"
#include "src/ui/framework/UIPanel.h"

namespace UIFrame {

// A dialog: always starts hidden, draws above its siblings when shown, and tells its
// animation (UIDialogAnim) when it shows and hides.
class UIDialog : public UIPanel {
public:
    // The dialog body, scaled by the show and hide animation; optional.
    engine::RectTransform* transDlg = nullptr;
    engine::Event<> onShow;
    engine::Event<> onHide;

    void Show() override;
    // Hidden at once unless a UIDialogAnim with a hide animation leaves the object inactive
    // when its tween ends.
    void Hide() override;

protected:
    void Awake() override;
};

}  // namespace UIFrame
