// Simulator turns: one placement decision by the bot, the drop with its line clears and, every
// third turn, the next offer (whole games, restarted when one ends).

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

BENCHMARK(BM_SimGreedyTurn);
BENCHMARK(BM_SimSearchTurn);
BENCHMARK(BM_SimRandomTurn);

}  // namespace

BENCHMARK_MAIN();
