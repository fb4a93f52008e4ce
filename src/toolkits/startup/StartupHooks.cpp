#include "src/toolkits/startup/StartupHooks.h"

#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/scenes/NewUserAdsObject.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    // The statistics start before the first scene whether or not a save file was there.
    AnalyticsHelper::Initialize();
    // Attribution subscribes to the ad policy's hooks when it starts; it sits below the policy.
    AdjustAnalytics_Game::subscribeAdHooks = &AdManager::SubscribeAttribution;
    GameAnalytics::Initialize();
    // The ad policy starts here until the start-up object starts it at its first reachable
    // network check after the loading screen asks.
    Tile::Scenes::PlaceNewUserAdChannel();
    AdManager::Initialize();
}

}  // namespace Vantor::Toolkits
