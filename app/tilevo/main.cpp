// The window build: `tilevo [--gallery | --board-demo] [--window WxH] [--screenshot FILE
// --after SECONDS] [--fps-log FILE] [--quit-after SECONDS] [--data-dir DIR] [--no-vsync]`.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tilevo/BoardDemoScene.h"
#include "app/tilevo/GalleryScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HostOptions.h"
#include "engine/host/sdl/SdlHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tilevo: %s\n", error.c_str());
        return 2;
    }
    // Until the game scene exists, the gallery is the default.
    const char* scene = tilevo::app::kGalleryScene;
    for (const std::string& a : options->rest) {
        if (a == "--gallery") {
            scene = tilevo::app::kGalleryScene;
        } else if (a == "--board-demo") {
            scene = tilevo::app::kBoardDemoScene;
        } else {
            std::fprintf(stderr, "tilevo: unknown argument \"%s\"\n", a.c_str());
            return 2;
        }
    }

    engine::SdlHost host(*options);
    if (!host.Open()) return 1;
    tilevo::app::RegisterGalleryScene();
    tilevo::app::RegisterBoardDemoScene();
    engine::SceneManager::LoadScene(scene);
    return host.Run();
}
