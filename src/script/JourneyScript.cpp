/*
 * Sets up the journey state for a script step and reports it in dumps, both through the static
 * fields of TileGloble. ApplyJourney edits the record, reloads its level group and saves it;
 * AddJourneyKeys only reads the record, the collect items and the current level.
 */
#include "src/script/JourneyScript.h"

#include <string>

#include <fmt/format.h>

#include "src/core/GameEnums.h"
#include "src/core/TileGloble.h"
#include "src/data/TbJourneyList.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::Script {

using nlohmann::ordered_json;

void ApplyJourney(const JourneyStep& step) {
    auto& record = TileGloble::journeyInfo;
    const int id = step.id.value_or(record ? record->Id : 1);
    // Checked before the record is touched, so a refused id leaves the old journey as it was.
    if (!CsvData::TbJourneyList::GetData(id))
        throw ScriptError(fmt::format("the journey table has no journey {0}", id));
    // Another id starts a new record; the same id keeps what the step leaves out. With id 3 at
    // level 5, a step with only IsFinishAll stays at level 5.
    if (!record || record->Id != id) record = JourneyInfo(id);
    if (step.level) record->Level = *step.level;
    if (step.isFinishAll) record->IsFinishAll = *step.isFinishAll;
    TileGloble::ReloadGroupLevels(*record);
    TileGloble::SaveJourney();
}

namespace {

// The count a counter still wants once it shows one; before that, the count the level asks.
int StillWanted(int itemId, int asked) {
    if (!UI::UIGameTop::haveInstance()) return asked;
    const UI::UILevelTarget_Item* counter = UI::UIGameTop::Instance()->GetTargetItem(itemId);
    // A negative count means the counter shows nothing yet; 0 is a real answer.
    return counter && counter->count >= 0 ? counter->count : asked;
}

}  // namespace

void AddJourneyKeys(ordered_json& dump) {
    const auto& record = TileGloble::journeyInfo;
    dump["journey"] = record ? ordered_json{{"id", record->Id},
                                            {"level", record->Level},
                                            {"finished", record->IsFinishAll}}
                             : ordered_json(nullptr);
    ordered_json targets = ordered_json::object();
    for (const auto& [itemId, asked] : TileGloble::collectItems)
        targets[std::to_string(itemId)] = StillWanted(itemId, asked);
    dump["targets"] = targets;
    const auto& level = TileGloble::nowLevel;
    const bool scoreLevel =
        TileGloble::gameMode() == GameMode::Journey && level && level->Type != 1;
    dump["target_score"] = scoreLevel ? ordered_json(level->Target.Score) : ordered_json(nullptr);
}

}  // namespace Tile::Script
