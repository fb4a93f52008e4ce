// The browser build: the app as the phone runs it (the loading screen, then home) on the
// page's canvas. The page (web/index.html) mounts the player's storage at /data and the
// packed assets at /assets before this runs.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/host/HostOptions.h"
#include "engine/host/web/WebHost.h"
#include "src/scenes/AppScenes.h"
#include "src/scenes/LoadingSceneLayout.h"
#include "src/scenes/StartupHooks.h"
#include "src/ui/screens/UINotificationBanner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::ParseHostOptions(args, error);
    if (!options) options.emplace();
    static engine::WebHost host(*options);
    if (!host.Open()) return 1;
    Tile::Scenes::RegisterAppScenes();
    Vantor::Toolkits::RunStartupHooks();
    Tile::UI::UINotificationBanner::Install();
    engine::SceneManager::LoadScene(Tile::Scenes::kLoadingScene);
    host.Run();
}
