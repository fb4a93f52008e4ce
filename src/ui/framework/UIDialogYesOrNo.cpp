/*
 * Close hides the dialog first, then hands the answer to the callback kept by Show.
 */
#include "src/ui/framework/UIDialogYesOrNo.h"

namespace UIFrame {

void UIDialogYesOrNo::Show(std::function<void(bool)> callback) {
    UIDialog::Show();
    _callbackYesOrNo = std::move(callback);
}

void UIDialogYesOrNo::Close(bool yes) {
    UIDialog::Hide();
    if (_callbackYesOrNo) _callbackYesOrNo(yes);
}

}  // namespace UIFrame
