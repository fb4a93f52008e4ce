#pragma once

#include <nlohmann/json.hpp>

#include "src/script/Script.h"

namespace Tile::Script {

// Sets the journey record as the step names it and loads its level group from the journey
// table; throws ScriptError when the table has no row for the id.
void ApplyJourney(const JourneyStep& step);

// The dump's journey keys: "journey" ({"id", "level", "finished"}, null without a record),
// "targets" (open collect targets, item id -> count still wanted) and "target_score" (a
// score level's target, else null).
void AddJourneyKeys(nlohmann::ordered_json& dump);

}  // namespace Tile::Script
