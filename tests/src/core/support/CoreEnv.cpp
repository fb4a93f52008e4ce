/*
 * Gives each test an empty temporary folder, reset statics, a fixed random seed and a captured
 * log, then resets and deletes again afterwards. The process id and a counter keep folder names
 * apart between parallel runs and between tests.
 */
#include "tests/src/core/support/CoreEnv.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

void CoreEnvTest::SetUp() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("tilevo_core_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Resetting comes first, so the path, seed and sink set below are what the test sees.
    engine::StaticResets::ResetAll();
    engine::Paths::SetPersistentDataPath(dir_);
    engine::Random::SeedShared(7);
    log_ = std::make_shared<engine::CaptureLogSink>();
    engine::Log::SetSink(log_);
}

void CoreEnvTest::TearDown() {
    engine::StaticResets::ResetAll();
    std::filesystem::remove_all(dir_);
}

bool CoreEnvTest::LogHas(const std::string& text) const {
    return log_->Contains(text);
}
