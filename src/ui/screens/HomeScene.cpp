/*
 * Registers the reminders and shows the consent form at the first load event.
 */
#include "src/ui/screens/HomeScene.h"

#include "src/media/LocalNotifications.h"
#include "src/toolkits/startup/GoogleUMP.h"

namespace Tile {

using Vantor::Toolkits::GoogleUMP;

void HomeScene::Awake() {
    _umpLoaded = GoogleUMP::onLoaded.Connect([this] { OnUMPLoaded(); });
}

void HomeScene::Start() {
    LocalNotifications::RegisterPush();
}

void HomeScene::OnDestroy() {
    _umpLoaded.Disconnect();
}

void HomeScene::OnUMPLoaded() {
    if (GoogleUMP* ump = GoogleUMP::instance()) ump->ShowConsentForm("home", nullptr);
    // Later load events are ignored; OnDestroy covers a scene that closes before the first one.
    _umpLoaded.Disconnect();
}

}  // namespace Tile
