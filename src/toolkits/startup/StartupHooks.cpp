#include "src/toolkits/startup/StartupHooks.h"

#include "engine/platform/Toast.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/media/AndroidHelper.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/startup/Dispatcher.h"

namespace Vantor::Toolkits {

void RunStartupHooks() {
    // Toasts that platform stand-ins raise are drawn by the game, like its own.
    engine::Toast::SetPresenter(&FrameWork::AndroidHelper::ShowToast);
    // Before the splash screen.
    Tile::CloudConfig::Load();
    Tile::TileGloble::Load();
    // Before the first scene: the services start; analytics follows consent.
    Dispatcher::Initialize();
    AnalyticsHelper::Initialize();
}

}  // namespace Vantor::Toolkits
