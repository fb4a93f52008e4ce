// The simulator against the game scene: the same seeds and placements give the same offers,
// scores and drops.
#include <algorithm>
#include <optional>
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
#include "src/rules/ReviveRules.h"
#include "src/script/ScriptRunner.h"
#include "src/sim/SimGame.h"
#include "src/sim/SimRunner.h"

namespace {

using nlohmann::json;
using Tile::Sim::GameRecord;

std::vector<int> Tray(const Tile::Sim::Tray& t) {
    return {t.begin(), t.end()};
}

class SimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(nullptr);
        Tile::Sim::PrepareProcess();
        rules_ = Tile::SimApp::SnapshotRules();
    }
    void TearDown() override {
        Tile::Logic::LogicBoard::ResetStatics();
        engine::Log::ResetStatics();
    }

    // The scene plays the game's placements with its seed; one dump after the first offer and
    // one after every drop.
    std::vector<json> ReplayInScene(const GameRecord& game) {
        const json player = {{"GuideIndex", 3},
                             {"BestScore", rules_.player.BestScore},
                             {"ClassicCount", rules_.player.ClassicCount}};
        // The reseed comes after the start-up's own draws, right before the game.
        json steps = json::array({{{"player", player}}, {{"reseed", game.seed}}});
        if (game.revives > 0) {
            // A video that is always there and always watched, as the simulated player does.
            steps.push_back(
                {{"ads", {{"rewarded", {{"fill", 1.0}, {"latency", 0.5}, {"watch", "full"}}}}}});
            steps.push_back({{"remote", {{"revive_limit", rules_.reviveLimit}}}});
        }
        if (journey_) {
            steps.push_back({{"journey", {{"Id", journey_}, {"Level", level_}}}});
            steps.push_back({{"start", "journey"}});
            steps.push_back({{"wait", 2.2}});
        } else {
            steps.push_back({{"start", "classic"}});
            steps.push_back({{"wait", 2}});
        }
        steps.push_back({{"dump", "start"}});
        for (size_t d = 0; d < game.moveTrace.size(); ++d) {
            const Tile::Sim::Move& m = game.moveTrace[d];
            steps.push_back({{"drag", {{"slot", m.slot}, {"to", {m.x, m.y}}}}});
            steps.push_back({{"wait", 1.8}});
            steps.push_back({{"dump", "drop"}});
            if (RevivesAfter(game, d)) {
                // The revive offer is open: watch the video to its end.
                steps.push_back({{"tap", "btnContinue"}});
                steps.push_back({{"wait", 10.2}});
            }
        }
        const json script = {{"steps", steps}};
        std::ostringstream out;
        Tile::Script::RunScript(Tile::Script::ParseScript(script.dump()), {}, out);
        std::vector<json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        engine::Log::SetSink(nullptr);
        return dumps;
    }

    // The scene, given the game's seed and drops, shows the same tray and score after every
    // drop; the scene's dumps.
    std::vector<json> ExpectSceneReplays(const GameRecord& game) {
        const std::vector<json> dumps = ReplayInScene(game);
        EXPECT_EQ(dumps.size(), game.moveTrace.size() + 1);
        if (dumps.size() != game.moveTrace.size() + 1) return dumps;
        // The tray the simulator holds after each drop: the offer less the shapes dropped.
        std::vector<int> tray = Tray(game.offerTrace[0].shapes);
        size_t offer = 1;
        EXPECT_EQ(dumps[0]["tray"].get<std::vector<int>>(), tray);
        for (size_t d = 0; d < game.moveTrace.size(); ++d) {
            SCOPED_TRACE(fmt::format("drop {0}", d + 1));
            tray[static_cast<size_t>(game.moveTrace[d].slot)] = 0;
            if (tray == std::vector<int>{0, 0, 0} && offer < game.offerTrace.size())
                tray = Tray(game.offerTrace[offer++].shapes);
            // A game that ends at its last drop clears the game in progress.
            const bool ends = !game.capped && d + 1 == game.moveTrace.size();
            if (!ends) {
                EXPECT_EQ(dumps[d + 1]["score"].get<int>(), game.scoreTrace[d]);
                EXPECT_EQ(dumps[d + 1]["tray"].get<std::vector<int>>(), tray);
            }
            if (RevivesAfter(game, d)) {
                const auto& revive = Tile::Rules::ReviveRules::kReviveShapes;
                tray.assign(revive.begin(), revive.end());
            }
        }
        EXPECT_EQ(offer, game.offerTrace.size());
        if (game.capped) {
            EXPECT_EQ(dumps.back()["score"].get<int>(), game.score);
        }
        return dumps;
    }

    static bool RevivesAfter(const GameRecord& game, size_t drop) {
        return std::find(game.reviveTrace.begin(), game.reviveTrace.end(),
                         static_cast<int>(drop + 1)) != game.reviveTrace.end();
    }

    // The score of the game the last dump saw end, from its analytics event.
    static std::optional<int> EndScore(const json& dump, const char* event) {
        for (const json& e : dump["events"])
            if (e[0] == event) return e[1]["score"].get<int>();
        return std::nullopt;
    }

    Tile::Sim::SimRules rules_;
    int journey_ = 0;
    int level_ = 0;
};

TEST_F(SimSceneTest, SceneReplaysSimulatedGamesWithTheSameOffersScoresAndDrops) {
    rules_.maxDrops = 24;
    Tile::Sim::RunOptions options;
    options.games = 1000;
    options.seed = 18;
    options.jobs = 4;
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
        SCOPED_TRACE(fmt::format("game {0}, seed {1}", i, games[i].seed));
        ExpectSceneReplays(games[i]);
    }
}

TEST_F(SimSceneTest, SceneReplaysAnExperiencedPlayersPrefilledGames) {
    // Past the pre-filled board threshold, with a best score the game does not reach at once.
    rules_.player.BestScore = 3500;
    rules_.player.ClassicCount = 5;
    rules_.maxDrops = 18;
    ASSERT_FALSE(rules_.defaultBoards.empty());
    for (uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE(fmt::format("seed {0}", seed));
        auto bot = Tile::Sim::MakeBot(Tile::Sim::BotKind::Greedy, 1);
        const GameRecord game = Tile::Sim::PlayGame(rules_, seed, *bot, true);
        const auto level = std::find_if(rules_.defaultBoards.begin(), rules_.defaultBoards.end(),
                                        [&game](const auto& l) { return l.id == game.startBoard; });
        ASSERT_NE(level, rules_.defaultBoards.end()) << "starts on a pre-filled board";
        const std::vector<json> dumps = ExpectSceneReplays(game);
        ASSERT_FALSE(dumps.empty());
        // The same pre-filled board, in the dump's letters ('.' empty, '1' to '9' colours).
        std::vector<std::string> rows(8, std::string(8, '.'));
        for (int i = 0; i < 64; ++i)
            if (const int v = level->map[static_cast<size_t>(i)]; v > 0 && v < 10)
                rows[static_cast<size_t>(i / 8)][static_cast<size_t>(i % 8)] =
                    static_cast<char>('0' + v);
        EXPECT_EQ(dumps[0]["board"].get<std::vector<std::string>>(), rows);
    }
}

TEST_F(SimSceneTest, SceneReplaysJourneyScoreLevelsToTheirWin) {
    // Score levels put no items on shapes, so the scene draws nothing the simulator does not.
    const std::vector<Tile::Sim::SimLevel> levels = Tile::SimApp::JourneyLevels(1);
    journey_ = 1;
    rules_.maxDrops = 300;
    for (int level : {1, 3}) {
        SCOPED_TRACE(fmt::format("journey 1 level {0}", level));
        level_ = level;
        rules_.journeyLevel = levels[static_cast<size_t>(level - 1)];
        ASSERT_TRUE(rules_.journeyLevel->collects.empty());
        auto bot = Tile::Sim::MakeBot(Tile::Sim::BotKind::Greedy, 1);
        const GameRecord game =
            Tile::Sim::PlayGame(rules_, 40u + static_cast<uint32_t>(level), *bot, true);
        ASSERT_TRUE(game.won);
        const std::vector<json> dumps = ExpectSceneReplays(game);
        ASSERT_FALSE(dumps.empty());
        // The scene has won the level too, with the same score.
        EXPECT_EQ(dumps.back()["status"], "End");
        EXPECT_EQ(EndScore(dumps.back(), "journey_end"), game.score) << dumps.back().dump();
    }
}

TEST_F(SimSceneTest, SceneReplaysARevivedGameToItsEnd) {
    // Short games by random drops; one of them revives once and then ends at its limit.
    rules_.reviveLimit = 1;
    Tile::Sim::RunOptions options;
    options.games = 200;
    options.seed = 7;
    options.bot = Tile::Sim::BotKind::Random;
    options.jobs = 4;
    options.keepTrace = true;
    const std::vector<GameRecord> games = Tile::Sim::RunGames(rules_, options);
    // The policy has its first video ready about 8 s into a run: a revive after a few drops.
    const auto game = std::find_if(games.begin(), games.end(), [](const GameRecord& g) {
        return g.revives == 1 && !g.capped && g.reviveTrace[0] >= 4 && g.drops <= 30;
    });
    ASSERT_NE(game, games.end());
    SCOPED_TRACE(fmt::format("seed {0}, revived after drop {1} of {2}", game->seed,
                             game->reviveTrace[0], game->drops));
    const std::vector<json> dumps = ExpectSceneReplays(*game);
    ASSERT_FALSE(dumps.empty());
    EXPECT_EQ(dumps.back()["status"], "End");
    EXPECT_EQ(EndScore(dumps.back(), "classic_end"), game->score) << dumps.back().dump();
}

}  // namespace
