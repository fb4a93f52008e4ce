#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-sim/ProgressBar.h"
#include "app/tilevo-sim/SimOptions.h"
#include "src/sim/SimRules.h"
#include "src/sim/SimTally.h"

namespace Tile::SimApp {

// One configuration of a run: settings and player fields over the command's --remote and
// --player. label names it in messages (a file's path, or KEY=VALUE of a sweep).
struct Configuration {
    std::string label;
    nlohmann::json remote = nlohmann::json::object();
    nlohmann::json player = nlohmann::json::object();
};

// The command's own inputs, read once: its --remote file (already applied to the remote
// settings), its --player file and the journey's levels.
struct BaseInputs {
    Sim::SimPlayer player;
    std::vector<Sim::SimLevel> levels;
    nlohmann::ordered_json inputs;  // every input, as summary.json records it
};

// Reads the command's files and applies --remote; InputError when one is bad.
BaseInputs ReadBaseInputs(const SimOptions& o);

// The rules a configuration plays, the remote settings left as they were; InputError naming the
// configuration's file and key when they cannot be used.
Sim::SimRules RulesFor(const SimOptions& o, const BaseInputs& base, const Configuration& c);

// A game's values in the order of ComparedFigureNames: score, drops, then every Figure.
inline constexpr int kCompared = 2 + Sim::kFigures;
using GameValues = std::array<int32_t, kCompared>;
std::vector<std::string> ComparedFigureNames();

struct RunResult {
    nlohmann::ordered_json summary;
    double seconds = 0;             // of play
    std::vector<GameValues> games;  // by game, when asked for
};

// Plays a configuration and writes its results into dir (summary.json with the configuration's
// inputs, summary.md, games.csv, plots). Throws InputError or std::runtime_error when the
// results cannot be written; a plot that cannot be drawn comes back in plotProblem.
RunResult PlayConfiguration(const SimOptions& o, const BaseInputs& base, const Configuration& c,
                            const Sim::SimRules& rules, const std::filesystem::path& dir,
                            bool keepGames, ProgressBar& bar, std::string& plotProblem);

}  // namespace Tile::SimApp
