/*
 * Stores a callback once the dialog is shown; Close starts hiding before calling it.
 */
#include "src/ui/framework/UIDialogNormal.h"

namespace UIFrame {

void UIDialogNormal::Show(std::function<void()> callback) {
    UIDialog::Show();
    _callback = std::move(callback);
}

void UIDialogNormal::Close() {
    UIDialog::Hide();
    if (_callback) _callback();
}

}  // namespace UIFrame
