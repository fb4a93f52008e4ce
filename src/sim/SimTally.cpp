/*
 * Accumulates a run's statistics in two ways: offers and dead ends are counted as they happen, and
 * a finished game's record is folded in once at its end. Nothing here locks, so each worker fills
 * a tally of its own and these are merged after the threads have been joined. Scores and drops are
 * kept per game, because percentiles need the single values, while the other figures are reduced
 * to counts and sums.
 */
#include "src/sim/SimTally.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tile::Sim {

double Moments::Mean() const {
    return count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
}

// The values 2 and 4 have sum 6 and squares 20, so the spread is 2 * 20 - 36 = 4, and the root of
// 4 / (2 * 1) is about 1.41.
double Moments::Sd() const {
    if (count < 2) return 0.0;
    // From the exact sums: n * squares - sum^2 is the sum of squared deviations times n.
    const long double n = static_cast<long double>(count);
    // Each factor is converted before multiplying, so the products cannot overflow 64-bit
    // integers.
    const long double spread = n * static_cast<long double>(squares) -
                               static_cast<long double>(sum) * static_cast<long double>(sum);
    // Rounding can leave a tiny negative spread when all values are equal; the floor at 0 keeps
    // the root from becoming NaN.
    return static_cast<double>(std::sqrt(std::max(spread, 0.0L) / (n * (n - 1))));
}

// The names serve as the per_game keys of the summary. A figure without a case here is named as a
// band by its distance from Band0Offers, so a new figure that is not a band needs a case both here
// and in FigureOf.
std::string FigureName(Figure f) {
    switch (f) {
        case Figure::Revives:
            return "revives";
        case Figure::Offers:
            return "offers";
        case Figure::DeadOffers:
            return "dead_offers";
        case Figure::UnplaceableOffers:
            return "unplaceable_offers";
        case Figure::Capped:
            return "capped";
        case Figure::Won:
            return "won";
        case Figure::TopBand:
            return "top_band";
        default:
            break;
    }
    return "band" + std::to_string(static_cast<int>(f) - static_cast<int>(Figure::Band0Offers)) +
           "_offers";
}

int64_t FigureOf(const GameRecord& g, Figure f) {
    auto total = [](const std::array<int, kBands>& byBand) {
        int64_t sum = 0;
        for (int v : byBand) sum += v;
        return sum;
    };
    switch (f) {
        case Figure::Revives:
            return g.revives;
        case Figure::Offers:
            return g.offers;
        case Figure::DeadOffers:
            return total(g.deadByBand);
        case Figure::UnplaceableOffers:
            return total(g.unplaceableByBand);
        case Figure::Capped:
            // As 0 or 1, the sum over a run counts the capped games.
            return g.capped ? 1 : 0;
        case Figure::Won:
            return g.won ? 1 : 0;
        case Figure::TopBand:
            return g.topBand;
        default:
            break;
    }
    const int band = static_cast<int>(f) - static_cast<int>(Figure::Band0Offers);
    return g.offersByBand[static_cast<size_t>(std::clamp(band, 0, kBands - 1))];
}

// Call once per game, with its final record. The pair holds drops first and score second, an order
// that both sorted lists below rely on.
void SimTally::AddGame(const GameRecord& g) {
    _games.emplace_back(g.drops, g.score);
    for (int f = 0; f < kFigures; ++f)
        _figures[static_cast<size_t>(f)].Add(FigureOf(g, static_cast<Figure>(f)));
    _gamesByPhase[static_cast<size_t>(g.phase)] += 1;
    _offersByPhase[static_cast<size_t>(g.phase)] += g.offers;
    for (size_t b = 0; b < kBands; ++b) {
        _deadByBand[b] += g.deadByBand[b];
        _unplaceableByBand[b] += g.unplaceableByBand[b];
    }
}

void SimTally::AddOffer(int score, int band) {
    // Scores are grouped in rows kScoreStep wide, and a negative score falls in row 0. The table
    // grows only when a score reaches a new row.
    const size_t step = static_cast<size_t>(std::max(score, 0) / kScoreStep);
    if (step >= _byScore.size()) _byScore.resize(step + 1);
    ++_byScore[step][static_cast<size_t>(std::clamp(band, 0, kBands - 1))];
    _topOfferScore = std::max(_topOfferScore, score);
}

// The 65 counters cover 0 to 64 filled cells of the 8 by 8 board, both ends included.
void SimTally::AddDeadEnd(int filledCells) {
    ++_deadEndCells[static_cast<size_t>(std::clamp(filledCells, 0, 64))];
}

// Adds the other tally, which must not be this same object, and leaves it empty. Games are
// appended in merge order, which the sorted lists do not depend on.
void SimTally::Merge(SimTally&& o) {
    _games.insert(_games.end(), o._games.begin(), o._games.end());
    for (size_t f = 0; f < _figures.size(); ++f) _figures[f].Merge(o._figures[f]);
    for (size_t p = 0; p < _gamesByPhase.size(); ++p) {
        _gamesByPhase[p] += o._gamesByPhase[p];
        _offersByPhase[p] += o._offersByPhase[p];
    }
    for (size_t b = 0; b < kBands; ++b) {
        _deadByBand[b] += o._deadByBand[b];
        _unplaceableByBand[b] += o._unplaceableByBand[b];
    }
    // Tallies reach different top scores, so this table is first widened to hold each row of the
    // other.
    if (o._byScore.size() > _byScore.size()) _byScore.resize(o._byScore.size());
    for (size_t s = 0; s < o._byScore.size(); ++s)
        for (size_t b = 0; b < kBands; ++b) _byScore[s][b] += o._byScore[s][b];
    _topOfferScore = std::max(_topOfferScore, o._topOfferScore);
    for (size_t c = 0; c < _deadEndCells.size(); ++c) _deadEndCells[c] += o._deadEndCells[c];
    o = SimTally();
}

// Sorts a copy, so the stored games keep drops and score paired. Equal ranks in the two sorted
// lists need not belong to the same game.
std::vector<int> SimTally::SortedScores() const {
    std::vector<int> scores;
    scores.reserve(_games.size());
    for (const auto& [drops, score] : _games) scores.push_back(score);
    std::sort(scores.begin(), scores.end());
    return scores;
}

std::vector<int> SimTally::SortedDrops() const {
    std::vector<int> drops;
    drops.reserve(_games.size());
    for (const auto& [d, score] : _games) drops.push_back(d);
    std::sort(drops.begin(), drops.end());
    return drops;
}

}  // namespace Tile::Sim
