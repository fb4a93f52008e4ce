#include "src/toolkits/startup/StartupHooks.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    engine::AtomicFile::RemoveLeftovers(engine::Paths::PersistentDataPath());
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    GameAnalytics::Initialize();
}

}  // namespace Vantor::Toolkits
