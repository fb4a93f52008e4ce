#include "src/toolkits/startup/StartupHooks.h"

#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    GameAnalytics::Initialize();
}

}  // namespace Vantor::Toolkits
