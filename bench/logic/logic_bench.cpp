// Board classification and whole offers, mask-based against the cell-by-cell oracle.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/logic/BoardMask.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/RuleInputValues.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"
#include "tests/src/logic/support/LogicOracle.h"

namespace {

using namespace Tile::Logic;

// The timed loops walk these boards by i % kBoards, so one figure averages over 64 layouts. As a
// power of two it keeps that modulo on a size_t down to a bit mask.
constexpr int kBoards = 64;
// Scores in every band of the default thresholds (1000, 2000, 3000, 4000).
constexpr int kScores[] = {0, 1500, 2500, 3500, 4500};

// The seed depends on fill alone, so benchmarks run with the same argument see the same boards:
// fill 32 seeds with 1032 every time. One generator runs on through the whole set.
std::vector<BoardData> Boards(int fill) {
    engine::Random random(static_cast<uint32_t>(1000 + fill));
    std::vector<BoardData> boards;
    for (int i = 0; i < kBoards; ++i) boards.push_back(Fixtures::BoardWithFill(random, fill));
    return boards;
}

struct Quiet {
    // There is no destructor to put the sink back, so the null sink outlasts the benchmark that
    // set it.
    Quiet() { engine::Log::SetSink(nullptr); }
};

void BM_CheckShapes_Fast(benchmark::State& state) {
    Quiet quiet;
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    std::vector<LogicBoard> models(kBoards, LogicBoard(8));
    // Each board gets its own model, loaded before timing, so the loop measures classification
    // alone. BM_UpdateData_Fast times the loading.
    for (int i = 0; i < kBoards; ++i) models[i].UpdateData(boards[i]);
    std::vector<int> can;
    std::vector<int> cant;
    size_t i = 0;
    for (auto _ : state) {
        models[i++ % kBoards].CheckShapes(ShapeDatas::RandomAll, can, cant, nullptr);
        benchmark::DoNotOptimize(can.data());
        benchmark::DoNotOptimize(cant.data());
    }
}

// The least work the answer needs: per id, one AND of the free mask shifted by each cell offset
// over the corners that keep the box inside; no skipping, no lists, no clock.
void BM_CheckShapes_Minimal(benchmark::State& state) {
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    std::vector<uint64_t> frees;
    // Complemented, so a set bit is an empty cell; an empty board gives all 64 bits.
    for (const BoardData& board : boards) frees.push_back(~BoardMask::Occupancy(board));
    struct Entry {
        uint64_t anchors;
        std::vector<uint8_t> offsets;
    };
    std::vector<Entry> entries;
    for (int id : ShapeDatas::RandomAll) {
        // Skipped here and in the timed loop of BM_CheckShapes_MinimalById, so both variants test
        // the same shapes.
        if (id == 1) continue;
        const ShapeData& shape = *ShapeDatas::Get(id);
        // For a 3 by 2 shape the box fits at 6 x 7 = 42 corners, so 42 anchor bits start out set.
        entries.push_back({BoardMask::Anchors(8, shape.sizeX, shape.sizeY), shape.cellOffsets});
    }
    size_t i = 0;
    for (auto _ : state) {
        const uint64_t free = frees[i++ % kBoards];
        uint64_t fitting = 0;
        for (size_t e = 0; e < entries.size(); ++e) {
            uint64_t fits = entries[e].anchors;
            // Shifting right by an offset brings the bit of the cell at corner + offset down onto
            // the corner's own bit. With offsets 0 and 1, bit 10 survives only if cells 10 and 11
            // are both free.
            for (uint8_t offset : entries[e].offsets) fits &= free >> offset;
            // One result bit per entry, so the list must hold at most 64 entries for the shift to
            // be defined.
            fitting |= static_cast<uint64_t>(fits != 0) << e;
        }
        benchmark::DoNotOptimize(fitting);
    }
}

// The minimal pass, but starting from the ids as CheckShapes does: each id of the list read and
// looked up in a table by id. The gap to BM_CheckShapes_Minimal is what naming the shapes by id
// costs before any bookkeeping.
void BM_CheckShapes_MinimalById(benchmark::State& state) {
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    std::vector<uint64_t> frees;
    for (const BoardData& board : boards) frees.push_back(~BoardMask::Occupancy(board));
    struct Entry {
        uint64_t anchors = 0;
        std::vector<uint8_t> offsets;
    };
    std::vector<Entry> table;
    for (int id : ShapeDatas::RandomAll) {
        const ShapeData& shape = *ShapeDatas::Get(id);
        // Grows only for an id past the end, so a smaller id coming later cannot cut off entries
        // already filled. Ids absent from the list keep zero anchors and would fit nowhere.
        if (static_cast<size_t>(id) >= table.size()) table.resize(id + 1);
        table[id] = {BoardMask::Anchors(8, shape.sizeX, shape.sizeY), shape.cellOffsets};
    }
    size_t i = 0;
    for (auto _ : state) {
        const uint64_t free = frees[i++ % kBoards];
        uint64_t fitting = 0;
        // Counted apart from the id because the skipped id takes no bit. The bits then line up
        // with the entry index in BM_CheckShapes_Minimal.
        int bit = 0;
        for (int id : ShapeDatas::RandomAll) {
            if (id == 1) continue;
            uint64_t fits = table[id].anchors;
            for (uint8_t offset : table[id].offsets) fits &= free >> offset;
            fitting |= static_cast<uint64_t>(fits != 0) << bit++;
        }
        benchmark::DoNotOptimize(fitting);
    }
}

void BM_CheckShapes_Oracle(benchmark::State& state) {
    Quiet quiet;
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    // Both lists live outside the loop, as in BM_CheckShapes_Fast, so their storage can be reused
    // between iterations.
    std::vector<int> can;
    std::vector<int> cant;
    size_t i = 0;
    for (auto _ : state) {
        Oracle::CheckShapes(boards[i++ % kBoards], ShapeDatas::RandomAll, can, cant, nullptr);
        benchmark::DoNotOptimize(can.data());
        benchmark::DoNotOptimize(cant.data());
    }
}

// The recount that every offer runs before classifying, for reference.
void BM_UpdateData_Fast(benchmark::State& state) {
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    // A single model takes every board in turn, so each pass recounts over the state left by the
    // previous board.
    LogicBoard model(8);
    size_t i = 0;
    for (auto _ : state) {
        model.UpdateData(boards[i++ % kBoards]);
        benchmark::DoNotOptimize(model.fillCount());
    }
}

// Shared by both offer benchmarks so that they draw under the same settings. The fast rule is
// given pointers to these members, so the object has to outlive its use there.
struct OfferInputs {
    RuleSettingsValues settings;
    GameInputValues game;
    ShapeGradeValues grades = Fixtures::GradesBySize();
};

void BM_Offer_Fast(benchmark::State& state) {
    Quiet quiet;
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    OfferInputs inputs;
    BoardData board(8);
    RandomShapeRule::SetInputs(&inputs.settings, &inputs.game, &inputs.grades);
    // Inputs, board and limit are all set before the first offer, outside the timed loop.
    RandomShapeRule::Init(board);
    RandomShapeRule::ResetLimit(1.0f);
    size_t i = 0;
    for (auto _ : state) {
        // RandomShape takes no board, so a new position is written into the object that was passed
        // to Init. The copy is timed, and the oracle's loop pays for the same one.
        board = boards[i % kBoards];
        // 64 boards and 5 scores share no factor, so the pairs shift on each lap: board 0 meets
        // score 0 at i = 0 and score 4500 at i = 64. All 320 pairs occur before any repeats.
        const std::vector<int> offer = RandomShapeRule::RandomShape(kScores[i % 5], 0);
        benchmark::DoNotOptimize(offer.data());
        ++i;
    }
    // Done while inputs and board still exist, since both are locals that the static rule was
    // handed.
    RandomShapeRule::ResetStatics();
}

void BM_Offer_Oracle(benchmark::State& state) {
    Quiet quiet;
    const std::vector<BoardData> boards = Boards(static_cast<int>(state.range(0)));
    OfferInputs inputs;
    BoardData board(8);
    engine::Random random;
    Oracle::OracleLogicBoard model(8);
    Oracle::OracleRule<RandomRuleV1Ex> rule(random, model,
                                            {inputs.settings, inputs.game, inputs.grades});
    rule.ResetLimit(1.0f);
    size_t i = 0;
    for (auto _ : state) {
        board = boards[i % kBoards];
        // The oracle's model must be reloaded by hand before each offer, or the rule would work
        // from the previous board.
        model.UpdateData(board);
        const std::vector<int> offer = rule.RandomShape(kScores[i % 5], 0);
        benchmark::DoNotOptimize(offer.data());
        ++i;
    }
}

}  // namespace

// The argument is the fill passed to Boards. The same five values throughout let the results be
// compared row by row.
BENCHMARK(BM_CheckShapes_Minimal)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_CheckShapes_MinimalById)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_CheckShapes_Fast)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_CheckShapes_Oracle)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_UpdateData_Fast)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_Offer_Fast)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);
BENCHMARK(BM_Offer_Oracle)->Arg(0)->Arg(16)->Arg(32)->Arg(48)->Arg(60);

BENCHMARK_MAIN();
