#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/data/CloudConfig.h"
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
// The same for the JSON of a file called name.
void ApplyRemoteJson(const std::string& name, const nlohmann::json& remote);

// A JSON object from a file; InputError naming the file when it is not one.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// Every remote setting's value, to put back after a run's own settings.
std::vector<CloudConfig::Value> SaveRemote();
void RestoreRemote(const std::vector<CloudConfig::Value>& values);
// A remote setting's value as the remote key's JSON (the JSON-valued settings as objects); null
// for an unknown key.
nlohmann::json CurrentRemoteValue(std::string_view key);

// The player fields of a file: BestScore, the counts, isHardMode, allPlayCount and
// continuousLoginDays.
Sim::SimPlayer ReadPlayerFile(const std::filesystem::path& file);
// The fields of given (from a file called name) over base.
Sim::SimPlayer PlayerFromJson(const std::string& name, const nlohmann::json& given,
                              const Sim::SimPlayer& base = {});
// Whether every key of given is a player field (so it is a player file, not remote settings).
bool IsPlayerJson(const nlohmann::json& given);

// The rules as the remote settings and the shipped tables now hold them.
Sim::SimRules SnapshotRules();

// The levels of a shipped journey, in order; InputError for a journey the table lacks or one
// without levels.
std::vector<Sim::SimLevel> JourneyLevels(int journeyId);
// The ids of the journey table, in table order.
std::vector<int> JourneyIds();

}  // namespace Tile::SimApp
