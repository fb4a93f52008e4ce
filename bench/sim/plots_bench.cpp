// The simulator's plots: each drawn and encoded as PNG from the bins of 10,000 greedy games,
// as a run draws them after its games.

#include <benchmark/benchmark.h>

#include "app/tilevo-sim/SimInputs.h"
#include "app/tilevo-sim/SimPlots.h"
#include "engine/core/Log.h"
#include "src/sim/SimRunner.h"

namespace {

using namespace Tile::SimApp;

// The games are played on the first call only, and later calls return the same bins. BM_SimPlot
// calls this before its timed loop, so playing them never counts as drawing time.
const PlotBins& Bins() {
    static const PlotBins bins = [] {
        engine::Log::SetSink(nullptr);
        Tile::Sim::PrepareProcess();
        Tile::Sim::SimTally tally;
        Tile::Sim::RunOptions options;
        options.games = 10000;
        options.jobs = 15;
        options.tally = &tally;
        // PlayGames gets the tally through options.tally, and the bins are made from that, so the
        // callback can drop each record.
        Tile::Sim::PlayGames(SnapshotRules(), options, [](int, Tile::Sim::GameRecord&&) {});
        return MakePlotBins(tally);
    }();
    return bins;
}

void BM_SimPlot(benchmark::State& state) {
    using Draw = std::string (*)(const PlotBins&, const std::string&);
    // The benchmark's argument indexes this table unchecked: 2 draws BandVsScorePng, and a new
    // plot needs both an entry here and an Arg below.
    constexpr Draw kPlots[] = {ScoreHistogramPng, DropsVsScorePng, BandVsScorePng};
    const Draw draw = kPlots[state.range(0)];
    const PlotBins& bins = Bins();
    size_t bytes = 0;
    for (auto _ : state) bytes = draw(bins, "10000 games, greedy bot, seed 1").size();
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_SimPlot)->ArgName("plot")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
