/*
 * Gives each test its own directory and engine statics reset on both sides, so nothing stored by
 * one test reaches the next.
 */
#include "tests/src/persistence/support/TempDataDir.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/StaticResets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

void TempDataDirTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once and the counter separates tests
    // within one: ids 412 and 3 give tilevo_persist_412_3.
    dir_ = std::filesystem::temp_directory_path() /
           ("tilevo_persist_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::StaticResets::ResetAll();
    engine::Paths::SetPersistentDataPath(dir_);
    log_ = std::make_shared<engine::CaptureLogSink>();
    engine::Log::SetSink(log_);
}

void TempDataDirTest::TearDown() {
    engine::StaticResets::ResetAll();
    std::filesystem::remove_all(dir_);
}

void TempDataDirTest::ReloadPreferences() {
    engine::Preferences::ResetStatics();
}
