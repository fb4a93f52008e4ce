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
    // The show animation says it started one; its end calls ShowSettled, which logs (debug) that
    // the dialog is fully in view, the signal a scripted player of the window waits for.
    void ShowAnimating() { _showAnimating = true; }
    void ShowSettled() const;

protected:
    void Awake() override;

private:
    bool _showAnimating = false;
};

}  // namespace UIFrame
