#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// A fresh persistent data folder and preference store per test, with the log captured.
class TempDataDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Simulates a restart: the preference store forgets its memory and rereads its file.
    void ReloadPreferences();

    std::filesystem::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
};
