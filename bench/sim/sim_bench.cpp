// Simulator turns: one placement decision by the bot, the drop with its line clears and, every
// third turn, the next offer (whole games, restarted when one ends); and whole games on threads.

#include <benchmark/benchmark.h>

#include "app/tilevo-sim/SimInputs.h"
#include "engine/core/Log.h"
#include "src/sim/SimGame.h"
#include "src/sim/SimRunner.h"

namespace {

using namespace Tile::Sim;

const SimRules& Rules() {
    static const SimRules rules = [] {
        engine::Log::SetSink(nullptr);
        Tile::Sim::PrepareProcess();
        return Tile::SimApp::SnapshotRules();
    }();
    return rules;
}

void Turns(benchmark::State& state, BotKind kind) {
    const SimRules& rules = Rules();
    int index = 0;
    auto game = std::make_unique<SimGame>(rules, GameSeed(1, index));
    auto bot = MakeBot(kind, 7);
    int64_t turns = 0;
    for (auto _ : state) {
        if (!game->Step(*bot)) {
            game.reset();
            game = std::make_unique<SimGame>(rules, GameSeed(1, ++index));
            bot = MakeBot(kind, static_cast<uint32_t>(index));
        }
        ++turns;
    }
    state.counters["turns_per_s"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["games"] = index + 1;
}

void BM_SimGreedyTurn(benchmark::State& state) {
    Turns(state, BotKind::Greedy);
}
void BM_SimSearchTurn(benchmark::State& state) {
    Turns(state, BotKind::Search);
}
void BM_SimRandomTurn(benchmark::State& state) {
    Turns(state, BotKind::Random);
}

// A batch of whole greedy games on J threads, as `tilevo-sim --jobs J` plays them: compare the
// games per second of jobs:1 with the others for the speed-up.
void BM_SimGames(benchmark::State& state) {
    RunOptions options;
    options.games = 10000;
    options.seed = 1;
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<GameRecord> games = RunGames(Rules(), options);
        benchmark::DoNotOptimize(games.data());
        // The command frees its games after the timed run too.
        state.PauseTiming();
        games = {};
        state.ResumeTiming();
    }
    state.counters["games_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * options.games, benchmark::Counter::kIsRate);
}

// The floor of a whole `tilevo-sim` run: the same games on J threads with nothing kept.
void BM_SimGamesAlone(benchmark::State& state) {
    RunOptions options;
    options.games = static_cast<int>(state.range(1));
    options.seed = 1;
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) PlayGames(Rules(), options, [](int, GameRecord&&) {});
    state.counters["games_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * options.games, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SimGreedyTurn);
BENCHMARK(BM_SimSearchTurn);
BENCHMARK(BM_SimRandomTurn);
BENCHMARK(BM_SimGames)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimGamesAlone)
    ->ArgNames({"jobs", "games"})
    ->Args({1, 10000})
    ->Args({15, 10000})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// A million games take seconds: one at a time.
BENCHMARK(BM_SimGamesAlone)
    ->ArgNames({"jobs", "games"})
    ->Args({15, 1000000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
