#pragma once

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "src/data/TbJourneyList.h"
#include "src/scenes/AppScenes.h"
#include "src/script/GameHost.h"

namespace app_test {

// The app on the headless host, in a data folder of its own that survives restarts, on a copy
// of the shipped assets that a test may change (a missing settings asset, a journey table).
class AppHost {
public:
    using Prepare = std::function<void()>;

    AppHost() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("tilevo-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        const char* env = std::getenv(kAssetsVariable);
        if (env) originalEnv_ = env;
        std::filesystem::copy(engine::Paths::AssetsPath(), Assets(),
                              std::filesystem::copy_options::recursive);
        // The variable, not an override: every fresh process of the host resets the overrides.
        ::setenv(kAssetsVariable, Assets().c_str(), 1);
        engine::Resources::ClearCache();
        CsvData::TbJourneyList::ResetStatics();
    }
    ~AppHost() {
        game_.reset();
        if (originalEnv_)
            ::setenv(kAssetsVariable, originalEnv_->c_str(), 1);
        else
            ::unsetenv(kAssetsVariable);
        engine::Resources::ClearCache();
        CsvData::TbJourneyList::ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    std::filesystem::path Assets() const { return root_ / "assets"; }
    std::filesystem::path Data() const { return root_ / "data"; }
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream(Assets() / relative) << text;
        engine::Resources::ClearCache();
    }
    void RemoveAsset(const std::string& relative) {
        std::filesystem::remove(Assets() / relative);
        engine::Resources::ClearCache();
    }
    // Journeys 1..count, each with a level group and a puzzle name.
    void WriteJourneyTable(int count) {
        std::string csv = "ID,LevelCfg,Puzzle,Order\n";
        for (int i = 1; i <= count; ++i)
            csv += std::to_string(i) + ",journey_" + std::to_string(i) + ",picture_" +
                   std::to_string(i) + "," + std::to_string(i) + "\n";
        WriteAsset("Data/TbJourney.csv", csv);
        CsvData::TbJourneyList::ResetStatics();
    }

    // A fresh process on the same data folder: the start-up hooks run; prepare sets up the
    // device stand-ins before them. Only the loading scene asks for the ad policy.
    void Start(const Prepare& prepare = {}) {
        game_.reset();
        game_ = std::make_unique<Tile::Script::GameHost>(Tile::Script::GameHostOptions{
            Data(), 1, &Tile::Scenes::RegisterAppScenes, prepare, false});
    }
    // Start, then the loading scene as the player opens the app, on until home (1 s).
    void OpenApp(const Prepare& prepare = {}) {
        Start(prepare);
        engine::SceneManager::LoadScene("Loading");
        host().Advance(1.0);
    }

    engine::TestHost& host() { return game_->host(); }
    engine::CaptureLogSink& log() { return host().log(); }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

    // Names of the app-services events in the journal, in order.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& line : analyticsjournal::AnalyticsJournal::ReadAll())
            if (line.value("sink", "") == "appservices" && line.value("kind", "") == "event")
                names.push_back(line.value("name", ""));
        return names;
    }

private:
    static constexpr const char* kAssetsVariable = "TILEVO_ASSETS";
    std::filesystem::path root_;
    std::optional<std::string> originalEnv_;
    std::unique_ptr<Tile::Script::GameHost> game_;
};

}  // namespace app_test
