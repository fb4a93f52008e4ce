#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-sim/Gnuplot.h"
#include "app/tilevo-sim/JourneyRuns.h"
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

// The plot tables: the score histogram's bins, the games by drops and score, the band shares by
// score.
struct PlotData {
    std::string scoreBins;
    std::string dropsScoreBins;
    std::string bandShares;
};
PlotData MakePlotData(const Sim::SimTally& tally);

// summary.json, summary.md (its figures as markdown tables), the plot tables
// (score_bins.dat, drops_score_bins.dat, band_share.dat) and plots.gp, the plots' scripts.
void WriteTables(const std::filesystem::path& dir, const nlohmann::ordered_json& summary,
                 const PlotData& data, const std::string& title);

// score_histogram.png, drops_vs_score.png and band_vs_score.png, each drawn by a gnuplot process
// of its own (started in the output folder before the data was ready) from the tables it is
// sent; FinishPlots waits for them: the error when gnuplot is missing or fails, else empty.
inline constexpr size_t kPlots = 3;
std::array<std::string, kPlots> PlotScripts(const std::string& title);
void StartPlots(const std::string& title, const PlotData& data,
                std::array<std::unique_ptr<Gnuplot>, kPlots>& gnuplots);
std::string FinishPlots(const std::filesystem::path& dir,
                        std::array<std::unique_ptr<Gnuplot>, kPlots>& gnuplots);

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
