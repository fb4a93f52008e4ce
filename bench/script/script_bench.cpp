// A scripted classic game of 60 drops, run headless as fast as the processor allows, against
// the same number of game frames stepped with no script at all.
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "src/core/TileGloble.h"
#include "src/logic/BoardData.h"
#include "src/logic/ShapeData.h"
#include "src/logic/ShapeDatas.h"
#include "src/scenes/GameScene.h"
#include "src/script/GameHost.h"
#include "src/script/Script.h"
#include "src/script/ScriptRunner.h"

namespace {

using Tile::Logic::BoardData;
using Tile::Logic::ShapeDatas;

constexpr int kDrops = 60;
constexpr double kGameSeconds = 2.0 + 20 * (0.4 + 3 * (0.4 + 0.35));  // start, rounds, drags

// Places a shape the way the board does and removes the lines it completes.
void Place(BoardData& board, const Tile::Logic::ShapeData& shape, int x, int y) {
    for (int j = 0; j < shape.sizeY; ++j)
        for (int i = 0; i < shape.sizeX; ++i)
            if (shape.HaveData(i, j)) board.Data(x + i, y + j) = 1;
    std::vector<int> rows, cols;
    for (int k = 0; k < 8; ++k) {
        bool row = true, col = true;
        for (int m = 0; m < 8; ++m) {
            row = row && board.Data(m, k) != 0;
            col = col && board.Data(k, m) != 0;
        }
        if (row) rows.push_back(k);
        if (col) cols.push_back(k);
    }
    for (int r : rows)
        for (int m = 0; m < 8; ++m) board.Data(m, r) = 0;
    for (int c : cols)
        for (int m = 0; m < 8; ++m) board.Data(c, m) = 0;
}

struct SixtyDrops {
    std::string script;
    std::vector<std::string> finalRows;
};

// Twenty trays of three shapes, each dragged to the first place it fits on a model board.
SixtyDrops MakeScript() {
    std::mt19937 pick(5);
    BoardData board;
    std::string steps = R"({"player": {"GuideIndex": 3}}, {"start": "classic"}, {"wait": 2})";
    for (int round = 0; round < kDrops / 3; ++round) {
        std::vector<int> ids;
        std::string drags;
        while (ids.size() < 3) {
            const int id = std::uniform_int_distribution<int>(1, 50)(pick);
            const auto& shape = *ShapeDatas::Get(id);
            bool placed = false;
            for (int y = 0; y <= 8 - shape.sizeY && !placed; ++y)
                for (int x = 0; x <= 8 - shape.sizeX && !placed; ++x)
                    if (board.CheckCanDrop(x, y, shape)) {
                        Place(board, shape, x, y);
                        drags += fmt::format(
                            R"(, {{"drag": {{"slot": {0}, "to": [{1}, {2}]}}}}, {{"wait": 0.35}})",
                            ids.size(), x, y);
                        placed = true;
                    }
            if (placed) ids.push_back(id);
        }
        steps += fmt::format(R"(, {{"tray": [{0}, {1}, {2}]}}, {{"wait": 0.4}})", ids[0], ids[1],
                             ids[2]) +
                 drags;
    }
    SixtyDrops out;
    out.script = R"({"seed": 5, "steps": [)" + steps + R"(, {"dump": "end"}]})";
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) row += board.Data(x, y) ? '#' : '.';
        out.finalRows.push_back(row);
    }
    return out;
}

const SixtyDrops& Game() {
    static const SixtyDrops game = MakeScript();
    return game;
}

void BM_SixtyDropScript(benchmark::State& state) {
    const Tile::Script::Script script = Tile::Script::ParseScript(Game().script);
    {
        // Every drop must have landed where the model put it.
        std::ostringstream out;
        Tile::Script::RunScript(script, {}, out);
        auto rows = nlohmann::json::parse(out.str())["board"].get<std::vector<std::string>>();
        for (auto& row : rows)
            for (char& c : row)
                if (c != '.') c = '#';
        if (rows != Game().finalRows) {
            state.SkipWithError("the scripted drops did not land as planned");
            return;
        }
    }
    for (auto _ : state) {
        std::ostringstream out;
        Tile::Script::RunScript(script, {}, out);
        benchmark::DoNotOptimize(out.str());
    }
    state.counters["drops"] = kDrops;
    state.counters["game_s"] = kGameSeconds;
}
BENCHMARK(BM_SixtyDropScript)->Unit(benchmark::kMillisecond)->MinTime(2);

// The reference: the same game scene for the same number of frames, with no script, drags or
// dumps, so the ratio is what the script machinery costs on top of the game.
void BM_SameFramesNoScript(benchmark::State& state) {
    for (auto _ : state) {
        Tile::Script::GameHost game({std::nullopt, 5, Tile::Scenes::RegisterGameScene, {}});
        Tile::TileGloble::PlayerData().GuideIndex = 3;
        Tile::TileGloble::StartClassic();
        game.host().Advance(kGameSeconds);
        benchmark::DoNotOptimize(Tile::TileGloble::NowScore());
    }
}
BENCHMARK(BM_SameFramesNoScript)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    // TILEVO_BENCH_SCRIPT=FILE also writes the script, to time the command line with it.
    if (const char* path = std::getenv("TILEVO_BENCH_SCRIPT")) std::ofstream(path) << Game().script;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
