#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-sim/JourneyRuns.h"
#include "app/tilevo-sim/PlotBins.h"
#include "src/sim/GameRecord.h"
#include "src/sim/SimTally.h"

namespace Tile::SimApp {

// Makes the folder if needed and checks that files can be written into it; the reason when
// they cannot.
std::string CheckOutputFolder(const std::filesystem::path& dir);

// games.csv: its header, and the row of a game (journey levels from 1 add the level and whether
// it was won; 0 for classic games).
std::string GamesTableHeader(bool journey);
std::string GameRow(int index, const Sim::GameRecord& g, int level);

// summary.json, summary.md (its figures as markdown tables), the plot tables
// (score_bins.dat, drops_score_bins.dat, band_share.dat) and plots.gp, gnuplot scripts that
// redraw the plots from the tables.
void WriteTables(const std::filesystem::path& dir, const nlohmann::ordered_json& summary,
                 const PlotBins& bins, const std::string& title);

// journey.csv: one row per level with its target, win rate and drops to win.
void WriteLevelTable(const std::filesystem::path& dir, const std::vector<LevelRun>& runs);
// win_rate.png from journey.csv.
std::string DrawWinRates(const std::filesystem::path& dir, const std::string& title);

// Text for a gnuplot string in double quotes: quotes, backslashes and backquotes (which gnuplot
// would run as a command) become spaces, and control characters too.
std::string PlotText(std::string text);

// Runs gnuplot on a script file, from the script's folder.
std::string RunGnuplot(const std::filesystem::path& script);

}  // namespace Tile::SimApp
