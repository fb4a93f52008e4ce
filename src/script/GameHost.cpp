#include "src/script/GameHost.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Paths.h"
#include "engine/render/art/ProceduralArt.h"
#include "sdk/android/LaunchIntent.h"
#include "src/scenes/StartupHooks.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/startup/Dispatcher.h"

namespace Tile::Script {

namespace {

std::filesystem::path NewTemporaryFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("tilevo-script-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Every run starts on the same local morning, so dates and durations repeat; a clock step
// moves the start.
Vantor::Toolkits::LocalDateTime& ClockStart() {
    static Vantor::Toolkits::LocalDateTime start;
    return start;
}

std::chrono::microseconds RealtimeNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(duration<double>(engine::Time::realtimeSinceStartup()));
}

Vantor::Toolkits::LocalDateTime ScriptNow() {
    return ClockStart() + RealtimeNow();
}

// Packed once per process, so the scripts of one test process share the work, and only for
// the pictures' places and sizes: the null renderer draws nothing.
const engine::art::Atlas& GameAtlas() {
    static const engine::art::Atlas atlas = engine::ProceduralArt::PackSizesOnly();
    return atlas;
}

// Synthesised once per process too, and only for their lengths: the recording audio plays no
// samples. Every run registers them afresh, as a new app would.
const std::vector<engine::AudioClip>& GameSounds() {
    static const std::vector<engine::AudioClip> sounds =
        engine::SoundBank::Synthesise(engine::SoundBank::Samples::LengthOnly);
    return sounds;
}

}  // namespace

GameHost::DataDir::~DataDir() {
    if (!temporary) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

GameHost::GameHost(const GameHostOptions& options) {
    if (options.dataDir) {
        std::filesystem::create_directories(*options.dataDir);
        _dataDir.path = *options.dataDir;
    } else {
        _dataDir.path = NewTemporaryFolder();
        _dataDir.temporary = true;
    }
    // _host's construction started a fresh process (every registered static reset).
    engine::Paths::SetPersistentDataPath(_dataDir.path);
    engine::Random::SeedShared(options.seed);
    engine::Random::SetClockSeedOverride(true, options.seed);
    using namespace std::chrono;
    ClockStart() = time_point_cast<microseconds>(local_days{year{2025} / 1 / 6} + hours{9});
    Vantor::Toolkits::AnalyticsClock::SetNowSource(&ScriptNow);
    _firstFrame = engine::Time::frameCount();

    // What the window host makes at start-up: the pictures and the sounds, made in code.
    engine::ProceduralArt::Register(GameAtlas(), _host.renderer());
    engine::SoundBank::Register(GameSounds());

    if (options.registerScenes) options.registerScenes();
    // The same device on every machine, whatever its own locale.
    engine::Locale::SetCountryOverride(engine::Locale::kFallbackCountry);
    engine::Locale::SetLanguageOverride(engine::Locale::kFallbackLanguage);
    if (options.prepareDevice) options.prepareDevice();
    android::LaunchIntent::SetExtras(
        options.fromPush ? std::optional(android::LaunchIntent::Extras{{"push", true}})
                         : std::nullopt);
    Vantor::Toolkits::RunStartupHooks();
    if (options.requestAdPolicy) Vantor::Toolkits::Dispatcher::Instance()->TryInitAdManager();
}

GameHost::~GameHost() {
    engine::Random::SetClockSeedOverride(false);
    Vantor::Toolkits::AnalyticsClock::SetNowSource(nullptr);
}

void GameHost::SetLocalClock(std::chrono::local_time<std::chrono::seconds> at) {
    ClockStart() = std::chrono::time_point_cast<std::chrono::microseconds>(at) - RealtimeNow();
}

double GameHost::seconds() const {
    return static_cast<double>(engine::Time::frameCount() - _firstFrame) * _host.frameSeconds();
}

}  // namespace Tile::Script
