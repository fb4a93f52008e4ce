#include "src/toolkits/startup/StartupHooks.h"

#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/toolkits/startup/CloudServices.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    ConnectCloudServices();
    GameAnalytics::Initialize();
}

}  // namespace Vantor::Toolkits
