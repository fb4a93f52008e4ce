#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "src/script/EventJournalCursor.h"

namespace Tile::Script {

class GameHost;

// The "dump" line: the game's state now, and the analytics events and log lines since the
// previous dump. Parts of the game that do not exist yet (no game scene) read as null.
class StateDump {
public:
    nlohmann::ordered_json Take(GameHost& game, const std::string& label);

private:
    EventJournalCursor _events;
};

}  // namespace Tile::Script
