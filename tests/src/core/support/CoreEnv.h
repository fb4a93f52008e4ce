#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// A fresh data folder, preference store and game statics per test, with the log captured.
class CoreEnvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool LogHas(const std::string& text) const;

    std::filesystem::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
};
