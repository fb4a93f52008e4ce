#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/sim/SimRunner.h"

namespace Tile::SimApp {

// A game stops after this many drops unless --max-drops says otherwise: far beyond any game the
// bots play on the shipped settings (the longest are under 1,000 drops), so that settings under
// which a game can never end still give a result.
inline constexpr int kDefaultMaxDrops = 10000;

// `--sweep KEY=V1,V2,...`: a remote key, a field of a JSON-valued setting (`hard_mode_cfg.valueM`)
// or a player field, and its values as JSON.
struct Sweep {
    std::string key;
    std::vector<std::string> values;
};

struct SimOptions {
    Sim::RunOptions run;
    std::optional<std::filesystem::path> remote;
    std::optional<std::filesystem::path> player;
    std::filesystem::path out = "sim-out";
    int maxDrops = kDefaultMaxDrops;
    int journey = 0;  // 0: classic
    int level = 0;    // 0: every level of the journey
    bool help = false;
    std::vector<std::filesystem::path> compare;  // two files, or none
    std::optional<Sweep> sweep;
};

// What `tilevo-sim --help` prints.
extern const char* const kUsage;

// The options, or the message for a bad one.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, SimOptions& o);

}  // namespace Tile::SimApp
