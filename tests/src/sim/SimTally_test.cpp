#include "src/sim/SimTally.h"
#include "tests/src/sim/support/SimProcessTest.h"

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/TbShapeList.h"
#include "src/logic/LogicBoard.h"
#include "src/sim/Bot.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"

namespace {

using namespace Tile::Sim;

class SimTallyTest : public Tile::Sim::Testing::SimProcessTest {
protected:
    static SimRules Rules() {
        SimRules rules;
        for (const auto& row : CsvData::TbShapeList::List())
            rules.grades.rows.push_back({row.ID, row.Diff});
        return rules;
    }

    static void SumUpAlike(const BotConfig& bot, double noVideoChance);
};

// The workers' tallies merge into the same summary however the games were spread, and the
// offers and dead ends the games report during play add up with their records, for a bot of
// its own choices too, and when a dead end finds no revive video ready.
TEST_F(SimTallyTest, RunsOnAnyNumberOfThreadsSumUpAlike) {
    for (const BotConfig& bot : {BotConfig(BotKind::Greedy), BotConfig(BotKind::Player, 0.6)})
        for (const double noVideo : {0.0, 0.5}) {
            SCOPED_TRACE(BotName(bot) + ", no video " + std::to_string(noVideo));
            SumUpAlike(bot, noVideo);
        }
}

void SimTallyTest::SumUpAlike(const BotConfig& bot, double noVideoChance) {
    SimRules rules = Rules();
    rules.reviveLimit = 1;
    rules.noVideoChance = noVideoChance;
    RunOptions options;
    options.bot = bot;
    options.games = 60;
    options.seed = 4;
    options.firstGame = 1000;  // the seeds, not the tally, depend on it
    std::vector<GameRecord> records;
    SimTally one;
    options.tally = &one;
    options.jobs = 1;
    records = RunGames(rules, options);
    const auto expected = Summarize(one);
    for (const int jobs : {3, 16}) {
        SimTally many;
        options.tally = &many;
        options.jobs = jobs;
        RunGames(rules, options);
        EXPECT_EQ(Summarize(many), expected) << jobs << " threads";
        EXPECT_EQ(many.OffersByScore(), one.OffersByScore()) << jobs << " threads";
    }

    int64_t offers = 0;
    int64_t deadEnds = 0;
    for (const GameRecord& g : records) {
        offers += g.offers;
        // A game ends at a dead end unless the cap or a won level stopped it; every revive
        // comes from one.
        deadEnds += g.revives + (g.capped || g.won ? 0 : 1);
        for (int b = 0; b < kBands; ++b)
            EXPECT_GE(g.unplaceableByBand[static_cast<size_t>(b)],
                      g.deadByBand[static_cast<size_t>(b)])
                << "a dead offer has unplaceable shapes";
    }
    int64_t byScore = 0;
    for (const auto& step : one.OffersByScore())
        byScore += std::accumulate(step.begin(), step.end(), int64_t{0});
    EXPECT_EQ(byScore, offers);
    const auto& cells = one.DeadEndCells();
    EXPECT_EQ(std::accumulate(cells.begin(), cells.end(), int64_t{0}), deadEnds);
    EXPECT_EQ(std::accumulate(cells.begin(), cells.begin() + 10, int64_t{0}), 0)
        << "a board with a few blocks leaves room for any shape";
    EXPECT_EQ(one.Games(), 60);
    EXPECT_GT(one.Of(Figure::UnplaceableOffers).sum, one.Of(Figure::DeadOffers).sum);
}

TEST_F(SimTallyTest, DistributionOfCountsEqualsThatOfTheValues) {
    const std::vector<std::vector<std::pair<int, int64_t>>> cases = {
        {},
        {{40, 1}},
        {{0, 3}, {64, 1}},
        {{20, 5}, {21, 1}, {35, 7}, {50, 2}},
    };
    for (const auto& counted : cases) {
        std::array<int64_t, 65> counts{};
        std::vector<double> values;
        for (const auto& [value, count] : counted) {
            counts[static_cast<size_t>(value)] = count;
            values.insert(values.end(), static_cast<size_t>(count), value);
        }
        const Distribution a = Distribution::OfCounts(counts);
        const Distribution b = Distribution::Of(values);
        SCOPED_TRACE(values.size());
        EXPECT_DOUBLE_EQ(a.mean, b.mean);
        EXPECT_DOUBLE_EQ(a.median, b.median);
        EXPECT_DOUBLE_EQ(a.p10, b.p10);
        EXPECT_DOUBLE_EQ(a.p90, b.p90);
        EXPECT_DOUBLE_EQ(a.max, b.max);
        EXPECT_NEAR(a.sd, b.sd, 1e-9);
    }
}

TEST_F(SimTallyTest, MomentsGiveTheSampleStandardDeviation) {
    Moments m;
    EXPECT_EQ(m.Sd(), 0.0);
    for (int v : {2, 4, 4, 4, 5, 5, 7, 9}) m.Add(v);
    EXPECT_DOUBLE_EQ(m.Mean(), 5.0);
    EXPECT_NEAR(m.Sd(), std::sqrt(32.0 / 7.0), 1e-12);
    Moments big;
    // Exact sums: a spread of 1 on top of 10^9 is still seen.
    for (int v : {1000000000, 1000000001}) big.Add(v);
    EXPECT_NEAR(big.Sd(), std::sqrt(0.5), 1e-9);
}

}  // namespace
