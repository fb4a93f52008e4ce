/*
 * Connects the two buttons to the inherited Close, which hides the box and passes true or false to
 * the callback stored by Show.
 */
#include "src/ui/framework/UIDlgAsk.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UIFrame {

void UIDlgAsk::Awake() {
    defaultShow = false;
    UIPanel::Awake();
    if (btnYes) _buttons += btnYes->onClick().Connect([this] { Close(true); });
    if (btnNo) _buttons += btnNo->onClick().Connect([this] { Close(false); });
}

void UIDlgAsk::Show(const std::string& info, std::function<void(bool)> callback) {
    UIDialog::Show();
    _callbackYesOrNo = std::move(callback);
    if (txtInfo) txtInfo->SetText(info);
}

void UIDlgAsk::Show(const std::string& info, const std::string& strYes, const std::string& strNo,
                    std::function<void(bool)> callback) {
    Show(info, std::move(callback));
    // These captions stay: the shorter Show does not reset them, so a later question reuses them.
    if (txtYes) txtYes->SetText(strYes);
    if (txtNo) txtNo->SetText(strNo);
}

}  // namespace UIFrame
