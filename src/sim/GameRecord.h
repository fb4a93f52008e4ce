#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "src/sim/Bot.h"

namespace Tile::Sim {

inline constexpr int kBands = 5;

// The phase a game was played in: the easy type of its start, or the hard mode.
enum class Phase { Novice, Normal, Easy, Hard };
inline constexpr std::array<Phase, 4> kPhases = {Phase::Novice, Phase::Normal, Phase::Easy,
                                                 Phase::Hard};
std::string_view PhaseName(Phase phase);

struct OfferRecord {
    int score = 0;  // the score the offer was made for
    int band = 0;
    Tray shapes{};
    std::array<int, 3> items{};  // the item each shape carries in a collect level, 0 for none
    bool dead = false;           // none of the shapes fits the board
    bool operator==(const OfferRecord&) const = default;
};

// What one game did. The trace (offers, moves, scores after each drop) is kept on request.
struct GameRecord {
    uint32_t seed = 0;
    Phase phase = Phase::Normal;
    float rate = 1;
    int startBoard = 0;  // the pre-filled board's id, 0 for an empty board
    int score = 0;
    int drops = 0;
    int revives = 0;
    bool capped = false;  // stopped by the drop cap
    bool won = false;     // a journey level's target was met
    int offers = 0;
    std::array<int, kBands> offersByBand{};
    std::array<int, kBands> deadByBand{};
    // Offers with at least one shape that fits nowhere on the board (the dead ones among them).
    std::array<int, kBands> unplaceableByBand{};
    int topBand = 0;  // the highest band an offer came from

    std::vector<OfferRecord> offerTrace;
    std::vector<Move> moveTrace;
    std::vector<int> scoreTrace;
    std::vector<int> reviveTrace;  // the drops made before each revive
    bool operator==(const GameRecord&) const = default;
};

}  // namespace Tile::Sim
