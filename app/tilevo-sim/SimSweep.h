#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tilevo-sim/SimRun.h"

namespace Tile::SimApp {

// One configuration per value of the sweep, labelled KEY=VALUE: a remote key's value, a field
// of a JSON-valued setting over its current fields, or a player field. InputError for a key that
// is none of these or a value that is not JSON.
std::vector<Configuration> SweepConfigurations(const Sweep& sweep);

// The folder of a configuration's results under the command's: its label with every character
// that is not a letter, digit, '.', '-', '_' or '=' made '_'.
std::filesystem::path ConfigurationFolder(const std::filesystem::path& out,
                                          const std::string& label);

// sweep.csv: one row per value, with the games and each summary figure's mean and standard
// deviation.
// The figures of a summary that sweep.csv shows, by name: its distributions and the per-game
// figures.
std::vector<std::pair<std::string, const nlohmann::ordered_json*>> SweepFigures(
    const nlohmann::ordered_json& summary);
std::string SweepCsv(const Sweep& sweep, const std::vector<nlohmann::ordered_json>& summaries);
// sweep.png from sweep.csv: a panel per figure, its mean against the value with the 95 % interval
// of the mean; the error when gnuplot fails, else empty.
std::string DrawSweep(const std::filesystem::path& dir, const std::string& title,
                      const Sweep& sweep, const std::vector<std::string>& figures);

}  // namespace Tile::SimApp
