#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/tilevo-levels/JourneyContent.h"
#include "src/sim/Bot.h"

namespace LevelTool {

// How the levels are played against their curves: by whom, how often, from which seed.
struct CurvePlayOptions {
    int games = 400;
    uint32_t seed = 1;
    int jobs = 6;
    Tile::Sim::BotConfig bot{Tile::Sim::BotKind::Player, Tile::Sim::kRegularSkill};
};

// The games a level's win rate is tuned on, and how near its curve tune brings it.
inline constexpr int kTuneGames = 400;
inline constexpr double kTuneTolerance = 0.05;

// How far a level's win rate over `games` may lie from its curve: 0.1 at the tune's 400 games,
// wider for fewer, as the measure's spread grows with 1 / sqrt(games).
double CurveTolerance(int games);

// Plays every level of the groups and prints one line per level with its curve point and win
// rate; a level further from its curve than the tolerance is also written to err, naming its
// file and level. Returns the number of such levels. Assumes the simulator's process set-up
// (Tile::Sim::PrepareProcess) and the assets of the game's tables.
int PlayAgainstCurves(const std::vector<JourneyGroup>& groups, const CurvePlayOptions& options,
                      std::ostream& out, std::ostream& err);

// Each level's target (the score, or the item counts in the drafted proportions) set by a search
// with fixed seeds so that the regular player's win rate meets its curve within kTuneTolerance;
// the groups' authored forms get the new targets. On success returns nothing; otherwise the
// message for every level it could not bring near (file, level, curve and the nearest rate
// reached), and no group is changed.
std::optional<std::string> TuneGroups(std::vector<JourneyGroup>& groups,
                                      const CurvePlayOptions& options, std::ostream& out);

}  // namespace LevelTool
