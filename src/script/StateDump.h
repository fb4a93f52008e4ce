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
    // The same fields without a run's clock, events and log: the game as a page sees it.
    static nlohmann::ordered_json Now();

private:
    static nlohmann::ordered_json Fields(GameHost* game, EventJournalCursor* events,
                                         const std::string& label);

    EventJournalCursor _events;
};

}  // namespace Tile::Script
