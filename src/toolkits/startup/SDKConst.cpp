/*
 * Supplies the package name and the share link from the running app and its settings.
 */
#include "src/toolkits/startup/SDKConst.h"

#include "engine/platform/Application.h"
#include "src/settings/AppSettings.h"

namespace Vantor::Toolkits {

std::string SDKConst::PackageName() {
    return engine::Application::Identifier();
}

std::string SDKConst::GetGameUrl() {
    const AppSettings& settings = AppSettings::Instance();
    const std::string platform = engine::Application::PlatformName();
    // The names are compared exactly, including case; one that matches neither gets the store
    // page.
    if (platform == "iOS") return settings.makerSiteURL;
    if (platform == "Android") return settings.storeDeepLinkURL;
    return settings.storePageURL;
}

}  // namespace Vantor::Toolkits
