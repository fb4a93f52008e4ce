// The window build, or a headless script run (docs/script-format.md); see kUsage.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/tilevo/BoardDemoScene.h"
#include "app/tilevo/GalleryScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HostOptions.h"
#include "engine/host/sdl/SdlHost.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameScene.h"
#include "src/scenes/UiDemoScene.h"
#include "src/scenes/script/HeadlessCommand.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/startup/StartupHooks.h"

namespace {

constexpr const char* kUsage =
    "usage: tilevo [--gallery | --board-demo | --ui-demo] [--window WxH]\n"
    "              [--screenshot FILE --after SECONDS] [--fps-log FILE]\n"
    "              [--quit-after SECONDS] [--data-dir DIR] [--no-vsync]\n"
    "       tilevo --headless --script FILE [--data-dir DIR] [--seed N]\n"
    "       tilevo --help\n"
    "\n"
    "With no scene flag the game opens in a window (a display is needed; under Xvfb:\n"
    "xvfb-run -a tilevo ...). --headless runs a script of taps and drags on the null\n"
    "backends and prints state dumps as JSON lines (see docs/script-format.md).\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::any_of(args.begin(), args.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    auto options = engine::ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tilevo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // No window and no audio device: the script runs on the null backends.
    if (Tile::Script::WantsHeadless(options->rest))
        return Tile::Script::RunHeadlessCommand(options->rest, options->dataDir, std::cout,
                                                std::cerr);
    // The game is the default; the gallery and the board demo stay reachable.
    const char* scene = Tile::Scenes::kGameScene;
    for (const std::string& a : options->rest) {
        if (a == "--gallery") {
            scene = tilevo::app::kGalleryScene;
        } else if (a == "--board-demo") {
            scene = tilevo::app::kBoardDemoScene;
        } else if (a == "--ui-demo") {
            scene = Tile::Scenes::kUiDemoScene;
        } else {
            std::fprintf(stderr, "tilevo: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    engine::SdlHost host(*options);
    if (!host.Open()) return 1;
    tilevo::app::RegisterGalleryScene();
    tilevo::app::RegisterBoardDemoScene();
    Tile::Scenes::RegisterGameScene();
    Tile::Scenes::RegisterUiDemoScene();
    if (std::string(scene) == Tile::Scenes::kGameScene) {
        // The start-up hooks, then the classic game (after the tutorial on a fresh data folder).
        // The banner request stands in for the home screen's, which the player passes first.
        Vantor::Toolkits::RunStartupHooks();
        Vantor::Toolkits::AdManager::DisplayBanner();
        Tile::TileGloble::StartClassic();
    } else {
        engine::SceneManager::LoadScene(scene);
    }
    return host.Run();
}
