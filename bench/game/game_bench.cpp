// The game scene on the headless host: the cost of one frame. The reference is a frame of an
// empty scene on the same host. A scripted game of 60 drops is timed in bench/script.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "engine/ui/RenderSystem.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameScene.h"
#include "src/script/GameHost.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times single frames and reports their median in microseconds.
template <class Step>
void FrameMedian(benchmark::State& state, Step&& step) {
    std::vector<double> samples;
    samples.reserve(4096);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
}

void BM_EmptySceneFrame(benchmark::State& state) {
    Tile::Script::GameHost game({std::nullopt,
                                 1,
                                 [] {
                                     engine::SceneManager::Register("Empty", [](engine::Scene&) {
                                         engine::GameObject::Create("Nothing");
                                     });
                                 },
                                 {}});
    engine::SceneManager::LoadScene("Empty");
    FrameMedian(state, [&] { game.host().Step(); });
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// A classic game at rest: the board with blocks, three shapes offered, HUD and meter shown.
void BM_GameSceneFrame(benchmark::State& state) {
    Tile::Script::GameHost game({std::nullopt, 1, &Tile::Scenes::RegisterGameScene, {}});
    Tile::TileGloble::PlayerData().GuideIndex = 3;
    Tile::TileGloble::StartClassic();
    game.host().Advance(3.0);
    int unchanged = 0, frames = 0;
    uint64_t walked = 0;
    FrameMedian(state, [&] {
        game.host().Step();
        const auto build = engine::RenderSystem::lastBuild();
        unchanged += build.unchanged ? 1 : 0;
        walked += build.walked;
        ++frames;
    });
    // How much of each frame's draw list was built again rather than copied or handed over.
    state.counters["unchanged_lists"] = static_cast<double>(unchanged) / frames;
    state.counters["walked_per_frame"] = static_cast<double>(walked) / frames;
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
