/*
 * Plays small authored levels with the simulated player to check both directions of the curve
 * tool: TuneGroups moves targets until the win rates meet the curves, and PlayAgainstCurves
 * reports levels that miss theirs. The fixture builds groups in memory from the authored form and
 * compiles them, so no content file is touched. The suite prepares the process once, because the
 * assets path, the log sink and the board's statics are shared by its tests.
 */
#include "app/tilevo-levels/CurvePlay.h"

#include "app/tilevo-levels/ContentFormat.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "src/logic/LogicBoard.h"
#include "src/sim/SimRunner.h"

namespace {

using nlohmann::json;

class CurvePlayTest : public ::testing::Test {
protected:
    // The assets path is relative, so the tests must run from a folder that holds assets. It is
    // set before PrepareProcess, so that it is already in place when the simulation prepares
    // itself.
    static void SetUpTestSuite() {
        engine::Log::SetSink(nullptr);
        engine::Paths::SetAssetsPath("assets");
        Tile::Sim::PrepareProcess();
    }
    static void TearDownTestSuite() {
        Tile::Logic::LogicBoard::ResetStatics();
        engine::Log::ResetStatics();
    }

    // One group of the given authored levels, read as the game reads them.
    static LevelTool::JourneyGroup Group(const json& levels) {
        LevelTool::JourneyGroup group;
        group.journey = 1;
        group.file = "content/Journey/test.json";
        group.authored = {{"Name", "test"}, {"Levels", levels}};
        std::vector<std::string> problems;
        // Both forms are kept: the compiled levels are what gets played, while the authored form
        // is what a tune writes its targets back to.
        const json compiled = LevelTool::Compile(group.authored, problems);
        group.levels = compiled["Levels"].get<std::vector<Tile::LevelData>>();
        // One curve value per level in the same order, so index i means the same level in levels
        // and in curve.
        for (const json& level : compiled["Levels"]) group.curve.push_back(level["Curve"]);
        return group;
    }
    // The type follows from the target: a Collects list makes a collect level, anything else a
    // score level.
    static json Level(int id, double curve, std::vector<std::string> map, json target) {
        return {{"Id", id},
                {"Type", target.contains("Collects") ? 1 : 0},
                {"Curve", curve},
                {"Map", map},
                {"Target", target}};
    }
    static const std::vector<std::string>& Map() {
        static const std::vector<std::string> map = {"........", "........", "..1..1..",
                                                     "........", "........", "..1..1..",
                                                     ".A....A.", "22....22"};
        return map;
    }
};

TEST_F(CurvePlayTest, TuneBringsEachKindOfTargetOntoItsCurveAndWritesItBack) {
    const json collects = json::array({{{"Id", 101}, {"Count", 4}}, {{"Id", 103}, {"Count", 2}}});
    // One level of each type with its own curve, so a single tune has to handle both kinds of
    // target.
    std::vector<LevelTool::JourneyGroup> groups = {
        Group(json::array({Level(1, 0.7, Map(), {{"Score", 100}}),
                           Level(2, 0.55, Map(), {{"Collects", collects}})}))};
    LevelTool::CurvePlayOptions options;
    options.jobs = 4;
    std::ostringstream log;
    ASSERT_EQ(LevelTool::TuneGroups(groups, options, log), std::nullopt) << log.str();
    const json& tuned = groups[0].authored["Levels"];
    EXPECT_GT(tuned[0]["Target"]["Score"].get<int>(), 100) << "the draft's target was too easy";
    // A tuned score is a multiple of ten.
    EXPECT_EQ(tuned[0]["Target"]["Score"].get<int>() % 10, 0);
    // The draft asked for 4 of one item and 2 of the other, so the first count has to stay the
    // larger after scaling.
    const json& counts = tuned[1]["Target"]["Collects"];
    EXPECT_GT(counts[0]["Count"].get<int>(), counts[1]["Count"].get<int>())
        << "the drafted proportions stay";
    EXPECT_EQ(tuned[1]["Map"], Map()) << "maps stay as designed";

    // Played again from the written-back form, both lie within the tune's tolerance.
    groups = {Group(tuned)};
    std::ostringstream out;
    std::ostringstream err;
    // Uses as many games as the tune itself, so the measured rate is held to the same tolerance.
    options.games = LevelTool::kTuneGames;
    EXPECT_EQ(LevelTool::PlayAgainstCurves(groups, options, out, err), 0) << err.str();
    for (const char* line : {"level 1: score", "level 2: collect"})
        EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
}

TEST_F(CurvePlayTest, ALevelNoTargetCanTuneNamesItsNearestAndNothingChanges) {
    // A board with no room: lost at once whatever the target.
    const json levels =
        json::array({Level(1, 0.9, Map(), {{"Score", 100}}),
                     Level(2, 0.9, std::vector<std::string>(8, "12345678"), {{"Score", 100}})});
    // Level 1 can be tuned and level 2 cannot, which shows that one failing level keeps the whole
    // group from being written back.
    std::vector<LevelTool::JourneyGroup> groups = {Group(levels)};
    LevelTool::CurvePlayOptions options;
    options.jobs = 4;
    std::ostringstream log;
    const auto failure = LevelTool::TuneGroups(groups, options, log);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("content/Journey/test.json: level 2: no target brings the win rate "
                            "within 0.05 of its curve 0.90; the nearest is 0.000 at score 10"),
              std::string::npos)
        << *failure;
    EXPECT_EQ(failure->find("level 1:"), std::string::npos) << "level 1 could be tuned";
    EXPECT_EQ(groups[0].authored["Levels"], levels) << "nothing is written back";
}

TEST_F(CurvePlayTest, ALevelOffItsCurveIsNamedWithTheToleranceItsGamesAllow) {
    // The three values fit 2 / sqrt(games) with a floor of 0.1: 100 games give 0.2, 400 give 0.1,
    // and 1600 would give 0.05 but stay at 0.1.
    EXPECT_DOUBLE_EQ(LevelTool::CurveTolerance(400), 0.1);
    EXPECT_DOUBLE_EQ(LevelTool::CurveTolerance(1600), 0.1);
    EXPECT_DOUBLE_EQ(LevelTool::CurveTolerance(100), 0.2);
    // A target of 10 points is won by everyone: far from a curve of 0.6.
    std::vector<LevelTool::JourneyGroup> groups = {Group(json::array(
        {Level(1, 0.6, Map(), {{"Score", 10}}), Level(2, 1.0, Map(), {{"Score", 10}})}))};
    LevelTool::CurvePlayOptions options;
    options.games = 100;
    options.jobs = 4;
    std::ostringstream out;
    std::ostringstream err;
    // Both levels are won in all 100 games. Level 1 is then 0.4 from its curve, twice the 0.2
    // allowed, while level 2 has curve 1.0 and lies exactly on it.
    EXPECT_EQ(LevelTool::PlayAgainstCurves(groups, options, out, err), 1);
    EXPECT_NE(err.str().find("content/Journey/test.json: level 1: win rate 1.000 over 100 games "
                             "by player:0.6 is off its curve 0.60 by more than 0.200"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("journey 1 level 2: score 10, curve 1.00, win rate 1.000"),
              std::string::npos)
        << out.str();
}

}  // namespace
