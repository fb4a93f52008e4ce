/*
 * Wires the dialog once, at start: close hides it, share goes to the share toolkit, and the four
 * link buttons pass through one helper that differs only in the settings field it is given.
 */
#include "src/ui/screens/DlgMoreSettings.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/share/ShareManager.h"
#include "src/ui/screens/AndroidHelper.h"

namespace Tile::UI {

namespace {

using Vantor::Toolkits::AppSettings;

// Captures which field to read, not its text, so each click looks the address up afresh and a
// setting changed after Start still counts.
void OpenOnClick(engine::Button* button, std::string AppSettings::*address) {
    button->onClick().Connect(*button, [address] {
        FrameWork::AndroidHelper::OpenLink(AppSettings::Instance().*address);
    });
}

}  // namespace

void DlgMoreSettings::Start() {
    txtVersion->SetText("Version: " + engine::Application::Version());
    btnClose->onClick().Connect(*this, [this] { Hide(); });
    OpenOnClick(btnContactUs, &AppSettings::storePageURL);
    btnShare->onClick().Connect(*this, [this] { OnShareClick(); });
    OpenOnClick(btnTermsOfService, &AppSettings::termsOfServiceURL);
    OpenOnClick(btnPrivacyPolicy, &AppSettings::privacyPolicyURL);
    OpenOnClick(btnAboutUs, &AppSettings::makerSiteURL);
}

void DlgMoreSettings::OnShareClick() {
    FrameWork::ShareManager::Share(nullptr);
}

}  // namespace Tile::UI
