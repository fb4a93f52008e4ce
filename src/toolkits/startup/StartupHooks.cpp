#include "src/toolkits/startup/StartupHooks.h"

#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    // Load starts the statistics only when it reads a save; a fresh install or a lost save
    // must not lose the stored play count and login streak.
    AnalyticsHelper::Initialize();
    GameAnalytics::Initialize();
}

}  // namespace Vantor::Toolkits
