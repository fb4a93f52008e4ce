/*
 * Answers the shape generators from the live game state at each call, keeping no copy.
 */
#include "src/core/HubGameInputs.h"

#include "src/core/TileGloble.h"
#include "src/data/RuleInputsAdapter.h"
#include "src/logic/RandomShapeRule.h"

namespace Tile {

bool HubGameInputs::isJourneyMode() const {
    return TileGloble::gameMode() == GameMode::Journey;
}
bool HubGameInputs::getNewBestScore() const {
    return TileGloble::getNewBestScore();
}
bool HubGameInputs::useHardMode() const {
    return TileGloble::useHardMode();
}

void AttachRuleInputs() {
    // Static, because the rule is handed their addresses and they must outlive this call.
    static const CloudRuleSettings settings;
    static const HubGameInputs game;
    static const TableShapeGrades grades;
    Logic::RandomShapeRule::SetInputs(&settings, &game, &grades);
}

}  // namespace Tile
