#include "tests/src/core/support/CoreEnv.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "src/scenes/script/FreshProcess.h"

void CoreEnvTest::SetUp() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("tilevo_core_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Paths::SetPersistentDataPath(dir_);
    engine::Preferences::ResetStatics();
    Tile::Script::ResetGameStatics();
    engine::Random::SeedShared(7);
    log_ = std::make_shared<engine::CaptureLogSink>();
    engine::Log::SetSink(log_);
}

void CoreEnvTest::TearDown() {
    Tile::Script::ResetGameStatics();
    engine::AtomicFile::ResetStatics();
    engine::Preferences::ResetStatics();
    engine::Paths::ResetStatics();
    engine::Log::ResetStatics();
    std::filesystem::remove_all(dir_);
}

bool CoreEnvTest::LogHas(const std::string& text) const {
    return log_->Contains(text);
}
