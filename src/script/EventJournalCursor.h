#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace Tile::Script {

// Reads back the analytics events that the app-services stand-in wrote to the journal in the
// data folder, a batch at a time: each Take() answers the events since the previous one as
// [name, {parameter: value}] pairs. Events of earlier runs in the same folder are skipped.
class EventJournalCursor {
public:
    EventJournalCursor();
    nlohmann::ordered_json Take();

private:
    size_t _seen = 0;
};

}  // namespace Tile::Script
