#include "src/scenes/StartupHooks.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Toast.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/scenes/NewUserAdsObject.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/startup/CloudServices.h"
#include "src/toolkits/startup/Dispatcher.h"
#include "src/ui/screens/AndroidHelper.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    engine::AtomicFile::RemoveLeftovers(engine::Paths::PersistentDataPath());
    // Toasts that platform stand-ins raise are drawn by the game, like its own.
    engine::Toast::SetPresenter(&FrameWork::AndroidHelper::ShowToast);
    // Before the splash screen.
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    // Attribution subscribes to the ad policy's hooks when it starts; it sits below the policy.
    AdjustAnalytics_Game::subscribeAdHooks = &AdManager::SubscribeAttribution;
    Tile::Scenes::PlaceNewUserAdChannel();
    // Before the first scene: the player statistics whether or not a save file was there (the
    // analytics start reads them), then the services (analytics once consent allows; the ad
    // policy when the loading screen asks and the network is reachable).
    AnalyticsHelper::Initialize();
    ConnectCloudServices();
    Dispatcher::Initialize();
}

}  // namespace Vantor::Toolkits
