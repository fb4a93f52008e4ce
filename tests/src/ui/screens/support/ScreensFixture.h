#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioSystem.h"
#include "engine/host/TestHost.h"
#include "src/data/AudiosConfig.h"

namespace engine {
class GameObject;
}

// A game screen without the game: a fresh process with a temporary data folder, a recording
// sound output that knows every configured sound, the panel manager over a main and a dialog
// canvas with the catalogue templates, and a flying-item layer.
class ScreensFixture : public ::testing::Test {
public:
    using Changes = std::vector<std::pair<int, std::string>>;

protected:
    void SetUp() override;
    void TearDown() override;

    // Clip names in the order they started on the recording output.
    std::vector<std::string> Played() const;
    int CountPlayed(const std::string& clip) const;
    static const Tile::AudiosConfig& Sound();
    // Each value `probe` takes over the next `frames` frames, with the frame it first showed
    // in (0 = before the first step).
    Changes Watch(int frames, const std::function<std::string()>& probe);

    engine::GameObject& mainCanvas() const { return *mainCanvas_; }

    std::filesystem::path dir_;
    engine::NullAudioSystem output_;
    engine::TestHost host_;
    engine::GameObject* mainCanvas_ = nullptr;
};
