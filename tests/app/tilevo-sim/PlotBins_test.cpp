#include "app/tilevo-sim/PlotBins.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Tile::SimApp;
using Tile::Sim::SimTally;

SimTally TallyOf(const std::vector<std::pair<int, int>>& dropsAndScores) {
    SimTally tally;
    for (const auto& [drops, score] : dropsAndScores) {
        Tile::Sim::GameRecord g;
        g.drops = drops;
        g.score = score;
        tally.AddGame(g);
    }
    return tally;
}

// Bins are 1, 2 or 5 times a power of ten, about 60 of them up to the top score; every bin in
// the range is listed, the empty ones too.
TEST(PlotBinsTest, ScoresFallIntoRoundBins) {
    struct Case {
        int top;
        double width;
    };
    for (const Case c :
         {Case{0, 1}, Case{55, 1}, Case{100, 2}, Case{29250, 500}, Case{61000, 2000}}) {
        SCOPED_TRACE(c.top);
        const PlotBins bins = MakePlotBins(TallyOf({{10, c.top}, {10, 0}}));
        EXPECT_DOUBLE_EQ(bins.scores.width, c.width);
        ASSERT_EQ(bins.scores.games.size(), static_cast<size_t>(c.top / c.width) + 1);
        EXPECT_EQ(bins.scores.games.front(), c.top == 0 ? 2 : 1);
        EXPECT_EQ(bins.scores.games.back(), c.top == 0 ? 2 : 1);
    }
    const PlotBins bins = MakePlotBins(TallyOf({{1, 0}, {2, 1200}, {3, 1249}, {4, 3000}}));
    const std::string head = "# bin_middle games\n25 1\n75 0\n125 0\n";
    EXPECT_EQ(ScoreBinsTable(bins).substr(0, head.size()), head);
    EXPECT_EQ(bins.scores.games[24], 2) << "1200 and 1249 share the bin from 1200";
    EXPECT_EQ(bins.scores.games[60], 1);
}

// Cell (c, r) of the grid counts the games with drops in column c and score in row r; the table
// lists every cell by its middle, NaN where no game fell, a blank line after each column.
TEST(PlotBinsTest, TheDropsScoreGridCountsEachCell) {
    const PlotBins bins = MakePlotBins(TallyOf({{0, 0}, {0, 1}, {2, 1}, {2, 1}}));
    const DropsScoreGrid& g = bins.dropsScores;
    ASSERT_EQ(g.columns, 3u);
    ASSERT_EQ(g.rows, 2u);
    EXPECT_EQ(g.At(0, 0), 1);
    EXPECT_EQ(g.At(0, 1), 1);
    EXPECT_EQ(g.At(1, 0), 0);
    EXPECT_EQ(g.At(2, 1), 2);
    EXPECT_EQ(DropsScoreTable(bins),
              "# drops score games\n0.5 0.5 1\n0.5 1.5 1\n\n1.5 0.5 NaN\n1.5 1.5 NaN\n\n"
              "2.5 0.5 NaN\n2.5 1.5 2\n\n");
}

// Offers by score add up to shares per bucket; a bucket with no offer is left out.
TEST(PlotBinsTest, BandSharesPerScoreBucket) {
    SimTally tally = TallyOf({{1, 100}});
    tally.AddOffer(0, 0);
    tally.AddOffer(10, 0);
    tally.AddOffer(100, 1);
    tally.AddOffer(100, 2);
    tally.AddOffer(600, 4);  // the bucket from 250 has none
    const PlotBins bins = MakePlotBins(tally);
    ASSERT_EQ(bins.bands.buckets.size(), 2u);
    EXPECT_EQ(bins.bands.buckets[0].score, 0);
    EXPECT_DOUBLE_EQ(bins.bands.buckets[0].shares[0], 0.5);
    EXPECT_DOUBLE_EQ(bins.bands.buckets[0].shares[1], 0.25);
    EXPECT_EQ(bins.bands.buckets[1].score, 500);
    EXPECT_EQ(BandShareTable(bins),
              "# score band0 band1 band2 band3 band4\n"
              "0 0.5000 0.2500 0.2500 0.0000 0.0000\n"
              "500 0.0000 0.0000 0.0000 0.0000 1.0000\n");
}

TEST(PlotBinsTest, NoGamesGiveTablesWithTheirHeadersOnly) {
    const PlotBins bins = MakePlotBins(SimTally());
    EXPECT_EQ(ScoreBinsTable(bins), "# bin_middle games\n");
    EXPECT_EQ(DropsScoreTable(bins), "# drops score games\n");
    EXPECT_EQ(BandShareTable(bins), "# score band0 band1 band2 band3 band4\n");
}

}  // namespace
