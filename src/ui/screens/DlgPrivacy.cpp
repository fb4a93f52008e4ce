/*
 * Connects the link and accept buttons, and carries an optional callback from Show to the next
 * Hide, whatever caused that Hide.
 */
#include "src/ui/screens/DlgPrivacy.h"

#include "engine/ui/Button.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/startup/Dispatcher.h"
#include "src/ui/screens/AndroidHelper.h"

namespace Tile::UI {

using Vantor::Toolkits::AppSettings;

void DlgPrivacy::Awake() {
    // Not the dialog's own creation hook: that would hide it whatever the layout says.
    btnPrivacyPolicy->onClick().Connect(*this, [] {
        FrameWork::AndroidHelper::OpenLink(AppSettings::Instance().privacyPolicyURL);
    });
    btnTeamsOfService->onClick().Connect(*this, [] {
        FrameWork::AndroidHelper::OpenLink(AppSettings::Instance().termsOfServiceURL);
    });
    btnAeree->onClick().Connect(*this, [this] {
        // Recorded before Hide, because Hide runs the callback, which then finds the acceptance in
        // place.
        Vantor::Toolkits::Dispatcher::SetAcceptGdprRule(1);
        Hide();
    });
}

void DlgPrivacy::Show(std::function<void()> callback) {
    UIDialog::Show();
    _callback = std::move(callback);
}

void DlgPrivacy::Hide() {
    UIDialog::Hide();
    if (!_callback) return;
    // Moved out and cleared before the call, so a callback that shows this dialog again keeps the
    // new callback it stores.
    auto callback = std::move(_callback);
    _callback = nullptr;
    callback();
}

}  // namespace Tile::UI
