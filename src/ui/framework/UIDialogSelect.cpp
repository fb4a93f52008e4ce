/*
 * Show keeps the callback, and Close hides the dialog, then passes the selected number on
 * unchanged.
 */
#include "src/ui/framework/UIDialogSelect.h"

namespace UIFrame {

void UIDialogSelect::Show(std::function<void(int)> callback) {
    UIDialog::Show();
    _callbackSelect = std::move(callback);
}

void UIDialogSelect::Close(int selected) {
    UIDialog::Hide();
    if (_callbackSelect) _callbackSelect(selected);
}

}  // namespace UIFrame
