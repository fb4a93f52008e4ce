// The game scene on the headless host: the cost of one frame, and a scripted game of 60 drops
// from start to finish. The reference is a frame of an empty scene on the same host.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/TestHost.h"
#include "src/core/TileGloble.h"
#include "src/scenes/GameScene.h"
#include "src/scenes/script/GameHost.h"
#include "src/scenes/script/Script.h"
#include "src/scenes/script/ScriptRunner.h"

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
    Tile::Script::GameHost game({std::nullopt, 1, [] {
                                     engine::SceneManager::Register("Empty", [](engine::Scene&) {
                                         engine::GameObject::Create("Nothing");
                                     });
                                 }});
    engine::SceneManager::LoadScene("Empty");
    FrameMedian(state, [&] { game.host().Step(); });
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// A classic game at rest: the board with blocks, three shapes offered, HUD and meter shown.
void BM_GameSceneFrame(benchmark::State& state) {
    Tile::Script::GameHost game({std::nullopt, 1, &Tile::Scenes::RegisterGameScene});
    Tile::TileGloble::PlayerData().GuideIndex = 3;
    Tile::TileGloble::StartClassic();
    game.host().Advance(3.0);
    FrameMedian(state, [&] { game.host().Step(); });
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// Sixty one-cell drops filling the board row by row, so a line clears every eighth drop.
std::string SixtyDropScript() {
    std::string steps = R"({"player": {"GuideIndex": 3}}, {"start": "classic"}, {"wait": 2})";
    for (int drop = 0; drop < 60; ++drop) {
        if (drop % 3 == 0) steps += R"(, {"tray": [1, 1, 1]}, {"wait": 0.4})";
        steps += fmt::format(R"(, {{"drag": {{"slot": {0}, "to": [{1}, {2}]}}}}, {{"wait": 0.35}})",
                             drop % 3, drop % 8, 7 - (drop / 8) % 8);
    }
    steps += R"(, {"dump": "end"})";
    return R"({"seed": 4, "steps": [)" + steps + "]}";
}

void BM_ScriptedGame60Drops(benchmark::State& state) {
    const Tile::Script::Script script = Tile::Script::ParseScript(SixtyDropScript());
    for (auto _ : state) {
        std::ostringstream out;
        Tile::Script::RunScript(script, {}, out);
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_ScriptedGame60Drops)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
