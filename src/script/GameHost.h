#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/host/TestHost.h"

namespace Tile::Script {

struct GameHostOptions {
    // None: a fresh temporary folder, removed when the host goes.
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 1;
    // Registers the scenes the run may load ("Loading", "Home", "Game"); called before the
    // start-up hooks.
    std::function<void()> registerScenes;
    // Sets up the device stand-ins (locale, reachability) before the start-up hooks. The device
    // is otherwise in "US" with the language "en", and online.
    std::function<void()> prepareDevice = {};
    // The run stands for an app past its loading screen: it asks the Dispatcher for the ad
    // policy at once, which starts it on the first frame while the device is online. Tests of
    // the start-up itself leave the asking to the loading scene.
    bool requestAdPolicy = true;
    // The launch intent says a tapped notification opened the app.
    bool fromPush = false;
};

// The game on the null backends: the engine's test host with its manual clock of 60 frames a
// game second, a data folder of its own, fixed seeds, an analytics clock that follows the
// frame clock, and the start-up hooks of the app (stored remote settings, save files, player
// statistics, analytics). Nothing sleeps, draws beyond the null renderer or plays sound.
class GameHost {
public:
    explicit GameHost(const GameHostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::TestHost& host() { return _host; }
    // Game seconds since the host started, counted in frames.
    double seconds() const;
    // The local wall clock of the analytics and notification code reads `at` now and moves on
    // with the frame clock.
    void SetLocalClock(std::chrono::local_time<std::chrono::seconds> at);

private:
    // Declared before the test host so the folder outlives the scenes that write into it.
    struct DataDir {
        std::filesystem::path path;
        bool temporary = false;
        ~DataDir();
    };
    DataDir _dataDir;
    engine::TestHost _host;
    int64_t _firstFrame = 0;
};

}  // namespace Tile::Script
