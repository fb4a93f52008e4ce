#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/sim/GameRecord.h"

namespace Tile::Sim {

// The per-game figures a run adds up, with their mean and standard deviation across games.
enum class Figure {
    Revives,
    Offers,
    DeadOffers,
    UnplaceableOffers,
    Capped,
    Won,
    TopBand,
    Band0Offers,  // Band0Offers + b: the game's offers from band b
};
inline constexpr int kFigures = static_cast<int>(Figure::Band0Offers) + kBands;

// Count, sum and sum of squares of whole numbers: exact, so workers' parts merge to the same
// result in any order.
struct Moments {
    int64_t count = 0;
    int64_t sum = 0;
    int64_t squares = 0;

    void Add(int64_t v) {
        ++count;
        sum += v;
        squares += v * v;
    }
    void Merge(const Moments& o) {
        count += o.count;
        sum += o.sum;
        squares += o.squares;
    }
    double Mean() const;
    // The sample standard deviation; 0 below two values.
    double Sd() const;
};

// "revives", "offers", ..., "band0_offers": the figure's key in summaries and tables.
std::string FigureName(Figure f);
// The game's value of a figure.
int64_t FigureOf(const GameRecord& g, Figure f);

// What a run adds up while its games are played, with no list per offer: each game's score and
// drops (for percentiles and plots), the sums of the per-game figures, the offers by score and
// band in steps of kScoreStep and the filled cells at each dead end. A worker fills one of its
// own; Merge joins them in any order with the same result (only the order of Games changes).
class SimTally {
public:
    static constexpr int kScoreStep = 250;

    void AddGame(const GameRecord& g);
    void AddOffer(int score, int band);
    void AddDeadEnd(int filledCells);
    void Merge(SimTally&& other);

    int64_t Games() const { return static_cast<int64_t>(_games.size()); }
    // Each game's (drops, score), in no particular order.
    const std::vector<std::pair<int, int>>& DropsAndScores() const { return _games; }
    // The games' scores and drops, each in ascending order.
    std::vector<int> SortedScores() const;
    std::vector<int> SortedDrops() const;
    const Moments& Of(Figure f) const { return _figures[static_cast<size_t>(f)]; }
    const std::array<int64_t, kPhases.size()>& GamesByPhase() const { return _gamesByPhase; }
    const std::array<int64_t, kPhases.size()>& OffersByPhase() const { return _offersByPhase; }
    const std::array<int64_t, kBands>& DeadByBand() const { return _deadByBand; }
    const std::array<int64_t, kBands>& UnplaceableByBand() const { return _unplaceableByBand; }
    // Offers by score step (score / kScoreStep) and band.
    const std::vector<std::array<int64_t, kBands>>& OffersByScore() const { return _byScore; }
    int TopOfferScore() const { return _topOfferScore; }
    // Dead ends by the board's filled cells, 0 to 64.
    const std::array<int64_t, 65>& DeadEndCells() const { return _deadEndCells; }

private:
    std::vector<std::pair<int, int>> _games;
    std::array<Moments, kFigures> _figures{};
    std::array<int64_t, kPhases.size()> _gamesByPhase{};
    std::array<int64_t, kPhases.size()> _offersByPhase{};
    std::array<int64_t, kBands> _deadByBand{};
    std::array<int64_t, kBands> _unplaceableByBand{};
    std::vector<std::array<int64_t, kBands>> _byScore;
    int _topOfferScore = 0;
    std::array<int64_t, 65> _deadEndCells{};
};

}  // namespace Tile::Sim
