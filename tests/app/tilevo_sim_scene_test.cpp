// The simulator against the game scene: the same seeds and placements give the same offers,
// scores and drops.
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tilevo-sim/SimInputs.h"
#include "engine/core/Log.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "src/scenes/script/ScriptRunner.h"
#include "src/sim/SimGame.h"
#include "src/sim/SimRunner.h"

namespace {

using nlohmann::json;
using Tile::Sim::GameRecord;

// Runs a batch of simulated games, then feeds the recorded placements of a few of them to the
// scripted scene and compares its dumps with the simulator's traces drop by drop.
class SimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(nullptr);
        Tile::Logic::ShapeDatas::Init();
        // With the clock fixed at zero, a time budget measured by it sees no time pass, so results
        // can't depend on how fast the machine is.
        Tile::Logic::LogicBoard::SetBudgetClock([] { return int64_t{0}; });
        rules_ = Tile::SimApp::SnapshotRules();
    }
    void TearDown() override {
        // The clock and the log sink are static state that outlives the fixture.
        Tile::Logic::LogicBoard::ResetStatics();
        engine::Log::ResetStatics();
    }

    // The scene plays the game's placements with its seed; one dump after the first offer and
    // one after every drop.
    std::vector<json> ReplayInScene(const GameRecord& game) {
        // The brace depth matters: a pair inside another pair of braces becomes a JSON object,
        // while a list that starts with a number, such as the target cell below, stays an array.
        json steps = json::array({{{"player", {{"GuideIndex", 3}}}},
                                  {{"start", "classic"}},
                                  {{"wait", 2}},
                                  {{"dump", "start"}}});
        for (const Tile::Sim::Move& m : game.moveTrace) {
            steps.push_back({{"drag", {{"slot", m.slot}, {"to", {m.x, m.y}}}}});
            // When a drop empties the tray, the dump that follows is expected to show the next
            // offer already, so the wait has to cover the refill too.
            steps.push_back({{"wait", 1.8}});
            steps.push_back({{"dump", "drop"}});
        }
        const json script = {{"seed", game.seed}, {"steps", steps}};
        std::ostringstream out;
        Tile::Script::RunScript(Tile::Script::ParseScript(script.dump()), {}, out);
        std::vector<json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        engine::Log::SetSink(nullptr);
        return dumps;
    }

    Tile::Sim::SimRules rules_;
};

std::vector<int> Tray(const Tile::Sim::Tray& t) {
    return {t.begin(), t.end()};
}

TEST_F(SimSceneTest, SceneReplaysSimulatedGamesWithTheSameOffersScoresAndDrops) {
    rules_.maxDrops = 24;
    Tile::Sim::RunOptions options;
    options.games = 1000;
    options.seed = 18;
    options.jobs = 4;
    // The replay and its checks read the move, offer and score traces.
    options.keepTrace = true;
    const std::vector<GameRecord> games = Tile::Sim::RunGames(rules_, options);

    long totalScore = 0;
    long totalDrops = 0;
    for (const GameRecord& g : games) {
        totalScore += g.score;
        totalDrops += g.drops;
    }
    // Capped at 24 drops, most games run the full 24 and score at least a point a cell.
    EXPECT_GT(totalDrops, 1000L * 20);
    EXPECT_GT(totalScore, totalDrops);

    for (size_t i : {0u, 1u, 2u}) {
        const GameRecord& game = games[i];
        SCOPED_TRACE(fmt::format("game {0}, seed {1}", i, game.seed));
        const std::vector<json> dumps = ReplayInScene(game);
        // Stops here on a mismatch, since the loop indexes the dumps by drop: 24 moves need 25
        // dumps, the first taken before any drop.
        ASSERT_EQ(dumps.size(), game.moveTrace.size() + 1);
        // The tray the simulator holds after each drop: the offer less the shapes dropped.
        std::vector<int> tray = Tray(game.offerTrace[0].shapes);
        // Index of the next offer to deal; offer 0 is already in the tray.
        size_t offer = 1;
        EXPECT_EQ(dumps[0]["tray"].get<std::vector<int>>(), tray);
        for (size_t d = 0; d < game.moveTrace.size(); ++d) {
            SCOPED_TRACE(fmt::format("drop {0}", d + 1));
            // Dropping slot 1 of {4, 7, 2} leaves {4, 0, 2}; only {0, 0, 0} takes a new offer. If
            // the trace has none left, the zeros stay and the scene must show an empty tray.
            tray[static_cast<size_t>(game.moveTrace[d].slot)] = 0;
            if (tray == std::vector<int>{0, 0, 0} && offer < game.offerTrace.size())
                tray = Tray(game.offerTrace[offer++].shapes);
            EXPECT_EQ(dumps[d + 1]["score"].get<int>(), game.scoreTrace[d]);
            EXPECT_EQ(dumps[d + 1]["tray"].get<std::vector<int>>(), tray);
        }
        // Fails if the simulator recorded an offer that the drops never reached.
        EXPECT_EQ(offer, game.offerTrace.size());
        EXPECT_EQ(dumps.back()["score"].get<int>(), game.score);
    }
}

}  // namespace
