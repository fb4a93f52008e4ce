#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "src/sim/SimRules.h"

namespace Tile::SimApp {

// A remote or player file that cannot be used; the message names the file and the key.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Applies a file of remote keys and values (the JSON the remote configuration delivers) to the
// remote settings. Keys, value kinds and the fields of the JSON-valued settings are checked
// first; nothing is applied when any is wrong.
void ApplyRemoteFile(const std::filesystem::path& file);

// The player fields of a file: BestScore, the counts, isHardMode, allPlayCount and
// continuousLoginDays.
Sim::SimPlayer ReadPlayerFile(const std::filesystem::path& file);

// The rules as the remote settings and the shipped tables now hold them.
Sim::SimRules SnapshotRules();

// The levels of a shipped journey, in order; InputError for a journey the table lacks or one
// without levels.
std::vector<Sim::SimLevel> JourneyLevels(int journeyId);
// The ids of the journey table, in table order.
std::vector<int> JourneyIds();

}  // namespace Tile::SimApp
