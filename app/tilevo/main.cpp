// The window build, or a headless script run (docs/script-format.md); see kUsage.
#include <algorithm>
#include <charconv>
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
#include "engine/host/sdl/SdlIconFile.h"
#include "sdk/android/LaunchIntent.h"
#include "src/media/FpsShow.h"
#include "src/scenes/AppScenes.h"
#include "src/scenes/LoadingSceneLayout.h"
#include "src/scenes/StartupHooks.h"
#include "src/scenes/UiDemoScene.h"
#include "src/script/HeadlessCommand.h"
#include "src/ui/screens/UINotificationBanner.h"

namespace {

// Used when --write-icon is given no size.
constexpr int kDesktopIconPixels = 256;

// Goes to stdout with exit code 0 when asked for, and to stderr with code 2 after a bad argument.
constexpr const char* kUsage =
    "usage: tilevo [--gallery | --board-demo | --ui-demo] [--fps] [--window WxH]\n"
    "              [--screenshot FILE --after SECONDS] [--fps-log FILE]\n"
    "              [--quit-after SECONDS] [--data-dir DIR] [--no-vsync] [--from-push]\n"
    "              [--debug-log]\n"
    "       tilevo --headless --script FILE [--data-dir DIR] [--seed N] [--from-push]\n"
    "       tilevo --write-icon FILE [PIXELS]\n"
    "       tilevo --help\n"
    "\n"
    "With no scene flag the game opens in a window as the phone app does: the loading\n"
    "screen, then home (a display is needed; under Xvfb: xvfb-run -a tilevo ...). --fps\n"
    "shows the frame rate; Escape is the back button; F12 saves a screenshot into the\n"
    "data folder. --headless runs a script of taps and drags on the null backends and\n"
    "prints state dumps as JSON lines (see docs/script-format.md). --write-icon draws\n"
    "the desktop icon as a PNG, 256 pixels square unless told. --from-push starts the\n"
    "app as if a tapped notification had opened it. --debug-log lets the debug lines\n"
    "through, among them the game's signals for scripted play: each offer, pick-up,\n"
    "drop and dialog.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Checked before the options are parsed, so --help works even beside arguments that would be
    // refused.
    if (std::any_of(args.begin(), args.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    // An empty result means the arguments were bad, with the reason in error. What the host does
    // not consume stays in rest for the checks below.
    auto options = engine::ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tilevo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The desktop entry's icon, written at build time.
    if ((options->rest.size() == 2 || options->rest.size() == 3) &&
        options->rest[0] == "--write-icon") {
        int pixels = kDesktopIconPixels;
        if (options->rest.size() == 3) {
            const std::string& text = options->rest[2];
            // from_chars takes no leading space or plus sign and stops at the first character that
            // is not a digit. The test on end therefore refuses "64px", which would otherwise pass
            // as 64, and an empty text fails through ec.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pixels);
            if (ec != std::errc() || end != text.data() + text.size() || pixels < 16 ||
                pixels > 1024) {
                std::fprintf(stderr, "tilevo: the icon size is 16 to 1024 pixels, not \"%s\"\n",
                             text.c_str());
                return 2;
            }
        }
        // Returns before a host exists, so writing the icon opens no window. The exit code is 1
        // when the file could not be written.
        return engine::WriteAppIconPng(options->rest[1], pixels) ? 0 : 1;
    }
    // No window and no audio device: the script runs on the null backends.
    if (Tile::Script::WantsHeadless(options->rest))
        return Tile::Script::RunHeadlessCommand(options->rest, options->dataDir, std::cout,
                                                std::cerr);
    // The app is the default; the gallery and the demos stay reachable.
    const char* scene = Tile::Scenes::kLoadingScene;
    // Only remembered here, as the display is switched on after the scene has been loaded.
    bool fps = false;
    // Runs before the window opens, so an unknown argument ends the program without one. With
    // several scene flags the last one wins. A --write-icon with the wrong number of arguments was
    // not taken above and is refused here as unknown.
    for (const std::string& a : options->rest) {
        if (a == "--from-push") {
            // As if a tapped notification had opened the app.
            android::LaunchIntent::SetExtras(android::LaunchIntent::Extras{{"push", true}});
        } else if (a == "--fps") {
            fps = true;
        } else if (a == "--gallery") {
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
    // Everything below needs an open host; a failure here ends with code 1, apart from the 2 used
    // for bad arguments.
    if (!host.Open()) return 1;
    // All scenes are registered whichever one starts, so that the name in scene is known by the
    // time LoadScene looks it up.
    tilevo::app::RegisterGalleryScene();
    tilevo::app::RegisterBoardDemoScene();
    Tile::Scenes::RegisterAppScenes();
    Tile::Scenes::RegisterUiDemoScene();
    // The conversion to std::string makes this compare the text; two const char pointers would
    // compare addresses. The startup hooks and the notification banner belong to the real app, so
    // the gallery and the demos start without them. Both have to be in place before the loading
    // scene is built.
    if (std::string(scene) == Tile::Scenes::kLoadingScene) {
        Vantor::Toolkits::RunStartupHooks();
        Tile::UI::UINotificationBanner::Install();
    }
    engine::SceneManager::LoadScene(scene);
    if (fps) FrameWork::FpsShow::SetShown(true);
    // The host's result becomes the exit code of the process.
    return host.Run();
}
