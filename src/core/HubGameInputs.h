#pragma once

#include "src/logic/RuleInputs.h"

namespace Tile {

// The shape generators' inputs from the game state hub.
class HubGameInputs final : public Logic::IGameInputs {
public:
    bool isJourneyMode() const override;
    bool getNewBestScore() const override;
    bool useHardMode() const override;
};

// Hands the three sources to the generator facade; they take effect at its next Init.
void AttachRuleInputs();

}  // namespace Tile
