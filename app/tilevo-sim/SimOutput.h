#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-sim/JourneyRuns.h"
#include "src/sim/GameRecord.h"

namespace Tile::SimApp {

// Makes the folder if needed and checks that files can be written into it; the reason when
// they cannot.
std::string CheckOutputFolder(const std::filesystem::path& dir);

// summary.json, summary.md (its figures as markdown tables), games.csv and the plot data.
void WriteTables(const std::filesystem::path& dir, const nlohmann::ordered_json& summary,
                 const std::vector<Sim::GameRecord>& games);

// Draws score_histogram.png, drops_vs_score.png and band_vs_score.png from the plot data with
// gnuplot; the error when gnuplot is missing or fails, else empty.
std::string DrawPlots(const std::filesystem::path& dir, const std::string& title);

// journey.csv: one row per level with its target, win rate and drops to win.
void WriteLevelTable(const std::filesystem::path& dir, const std::vector<LevelRun>& runs);
// win_rate.png from journey.csv.
std::string DrawWinRates(const std::filesystem::path& dir, const std::string& title);

// Runs gnuplot on a script file, from the script's folder; an argument vector, no shell.
std::string RunGnuplot(const std::filesystem::path& script);

}  // namespace Tile::SimApp
