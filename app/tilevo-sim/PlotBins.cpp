/*
 * Condenses a simulation tally into a score histogram, a grid of drops against scores and band
 * shares per score bucket, then prints each as a plain text table. MakePlotBins does all the
 * counting, and the table functions just read its result. Bins start at zero, and their widths
 * follow from the tally's top values, so different tallies may get different bins.
 */
#include "app/tilevo-sim/PlotBins.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Tile::SimApp {

namespace {

// Band shares come in buckets of a multiple of the tally's score step, at most this many of them.
constexpr int kMaxBuckets = 40;

// A round bin width for about `bins` bins up to top: 1, 2 or 5 times a power of ten.
double BinWidth(double top, int bins) {
    // Never below 1, as the values are whole numbers; a top of 0 lands here too. For a top of 870
    // and 60 bins, raw is 14.5, the factor 1.45 becomes 2 and the width is 20.
    const double raw = top > bins ? top / bins : 1;
    const double mag = std::pow(10, std::floor(std::log10(raw)));
    return mag * (raw / mag > 5 ? 10 : (raw / mag > 2 ? 5 : (raw / mag > 1 ? 2 : 1)));
}

// Negative values count in bin 0, as a negative number must not reach the unsigned cast. A value
// on a boundary belongs to the upper bin: 20 at width 20 is bin 1.
size_t BinOf(int value, double width) {
    return static_cast<size_t>(std::floor(std::max(value, 0) / width));
}

// About 60 bins up to the top score.
ScoreHistogram ScoresOf(const Sim::SimTally& tally) {
    int top = 0;
    for (const auto& [drops, score] : tally.DropsAndScores()) top = std::max(top, score);
    ScoreHistogram h;
    h.width = BinWidth(top, 60);
    // The top score needs a bin of its own index, hence the extra one: 870 at width 20 is bin 43,
    // so there are 44.
    h.games.resize(BinOf(top, h.width) + 1);
    for (const auto& [drops, score] : tally.DropsAndScores()) ++h.games[BinOf(score, h.width)];
    return h;
}

// About 50 x 50 cells up to the top drops and score.
DropsScoreGrid DropsScoresOf(const Sim::SimTally& tally) {
    int topDrops = 0;
    int topScore = 0;
    // A first pass finds the tops that fix the grid's size, so every index in the second pass
    // falls inside it.
    for (const auto& [drops, score] : tally.DropsAndScores()) {
        topDrops = std::max(topDrops, drops);
        topScore = std::max(topScore, score);
    }
    DropsScoreGrid g;
    g.dropWidth = BinWidth(topDrops, 50);
    g.scoreWidth = BinWidth(topScore, 50);
    g.columns = BinOf(topDrops, g.dropWidth) + 1;
    g.rows = BinOf(topScore, g.scoreWidth) + 1;
    // One flat array, column after column: with 40 rows, column 2 and row 5 are at 2 * 40 + 5 =
    // 85.
    g.games.resize(g.columns * g.rows);
    for (const auto& [drops, score] : tally.DropsAndScores())
        ++g.games[BinOf(drops, g.dropWidth) * g.rows + BinOf(score, g.scoreWidth)];
    return g;
}

// At most kMaxBuckets buckets of a multiple of the tally's score step; empty ones left out.
BandShares BandsOf(const Sim::SimTally& tally) {
    constexpr int kStep = Sim::SimTally::kScoreStep;
    // The added 1 keeps the bucket size above zero and the top step within the limit. A top of 100
    // steps gives 100 / 40 + 1 = 3 steps a bucket, so the last bucket is 33.
    const int bucketSize = kStep * (tally.TopOfferScore() / (kStep * kMaxBuckets) + 1);
    const size_t stepsPerBucket = static_cast<size_t>(bucketSize / kStep);
    std::vector<std::array<int64_t, Sim::kBands>> counts;
    const auto& byScore = tally.OffersByScore();
    for (size_t step = 0; step < byScore.size(); ++step) {
        const size_t bucket = step / stepsPerBucket;
        // Grows as needed, with new counts starting at zero.
        if (bucket >= counts.size()) counts.resize(bucket + 1);
        for (size_t b = 0; b < Sim::kBands; ++b) counts[bucket][b] += byScore[step][b];
    }
    BandShares shares;
    for (size_t bucket = 0; bucket < counts.size(); ++bucket) {
        int64_t total = 0;
        for (int64_t c : counts[bucket]) total += c;
        // Also avoids dividing by zero. The buckets kept carry their own start score, so the gap
        // does not shift those after it.
        if (total == 0) continue;
        BandShares::Bucket& row = shares.buckets.emplace_back(
            BandShares::Bucket{static_cast<int64_t>(bucket) * bucketSize});
        for (size_t b = 0; b < Sim::kBands; ++b)
            row.shares[b] = static_cast<double>(counts[bucket][b]) / static_cast<double>(total);
    }
    return shares;
}

}  // namespace

PlotBins MakePlotBins(const Sim::SimTally& tally) {
    return {tally.Games(), ScoresOf(tally), DropsScoresOf(tally), BandsOf(tally)};
}

std::string ScoreBinsTable(const PlotBins& bins) {
    std::string out = "# bin_middle games\n";
    // The histogram has one bin even without games, so the game count is tested and not the bin
    // count.
    if (bins.games == 0) return out;
    for (size_t k = 0; k < bins.scores.games.size(); ++k)
        out += fmt::format("{0} {1}\n", bins.scores.Middle(k), bins.scores.games[k]);
    return out;
}

// Each line gives a cell's middle: column 3 at width 2 is 7. Empty cells are written as NaN, which
// gnuplot treats as undefined, and the blank line after each column separates the grid's scans.
std::string DropsScoreTable(const PlotBins& bins) {
    std::string out = "# drops score games\n";
    if (bins.games == 0) return out;
    const DropsScoreGrid& g = bins.dropsScores;
    for (size_t c = 0; c < g.columns; ++c) {
        for (size_t r = 0; r < g.rows; ++r) {
            const int64_t n = g.At(c, r);
            out +=
                fmt::format("{0} {1} {2}\n", g.dropWidth * static_cast<double>(c) + g.dropWidth / 2,
                            g.scoreWidth * static_cast<double>(r) + g.scoreWidth / 2,
                            n > 0 ? std::to_string(n) : std::string("NaN"));
        }
        out += "\n";
    }
    return out;
}

// The first value is the bucket's lower edge, unlike the middles in the other two tables.
std::string BandShareTable(const PlotBins& bins) {
    std::string out = "# score";
    for (int b = 0; b < Sim::kBands; ++b) out += fmt::format(" band{0}", b);
    out += "\n";
    for (const BandShares::Bucket& bucket : bins.bands.buckets) {
        out += std::to_string(bucket.score);
        for (double share : bucket.shares) out += fmt::format(" {0:.4f}", share);
        out += "\n";
    }
    return out;
}

}  // namespace Tile::SimApp
