/*
 * Asks a yes-or-no question: Show sets the text and stores the callback, and the buttons connected
 * in Awake pass true or false to Close.
 */
#include "src/ui/framework/UIDlgAsk.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UIFrame {

void UIDlgAsk::Awake() {
    defaultShow = false;
    UIPanel::Awake();
    _buttons += btnYes->onClick().Connect([this] { Close(true); });
    _buttons += btnNo->onClick().Connect([this] { Close(false); });
}

void UIDlgAsk::Show(const std::string& info, std::function<void(bool)> callback) {
    UIDialog::Show();
    _callbackYesOrNo = std::move(callback);
    txtInfo->SetText(info);
}

void UIDlgAsk::Show(const std::string& info, const std::string& strYes, const std::string& strNo,
                    std::function<void(bool)> callback) {
    // The shorter overload leaves the button texts alone, so labels set here remain for later
    // calls without labels.
    Show(info, std::move(callback));
    txtYes->SetText(strYes);
    txtNo->SetText(strNo);
}

}  // namespace UIFrame
