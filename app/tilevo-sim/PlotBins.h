#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "src/sim/GameRecord.h"
#include "src/sim/SimTally.h"

namespace Tile::SimApp {

// The score histogram: bin k holds the games scoring from k x width, shown at its middle; the
// empty bins inside the range too.
struct ScoreHistogram {
    double width = 1;
    std::vector<int64_t> games;
    double Middle(size_t k) const { return width * static_cast<double>(k) + width / 2.0; }
};

// Games on a grid of drops (columns) by score (rows); cell (c, r) starts at c x dropWidth drops
// and r x scoreWidth points.
struct DropsScoreGrid {
    double dropWidth = 1;
    double scoreWidth = 1;
    size_t columns = 0;
    size_t rows = 0;
    std::vector<int64_t> games;  // by c * rows + r
    int64_t At(size_t c, size_t r) const { return games[c * rows + r]; }
};

// The share of offers from each band, per bucket of scores that got an offer.
struct BandShares {
    struct Bucket {
        int64_t score = 0;  // where the bucket starts
        std::array<double, Sim::kBands> shares{};
    };
    std::vector<Bucket> buckets;
};

// What the three plots show, binned from a run's tally: a plot never reads one row per game.
struct PlotBins {
    int64_t games = 0;
    ScoreHistogram scores;
    DropsScoreGrid dropsScores;
    BandShares bands;
};
PlotBins MakePlotBins(const Sim::SimTally& tally);

// The bins as the tables score_bins.dat, drops_score_bins.dat and band_share.dat: a header line
// and a row per bin (the grid's empty cells NaN, a blank line after each column).
std::string ScoreBinsTable(const PlotBins& bins);
std::string DropsScoreTable(const PlotBins& bins);
std::string BandShareTable(const PlotBins& bins);

}  // namespace Tile::SimApp
