#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Tile::UI {
class UIComboCollect;
class UIGameTop;
class UILevelTarget;
class UILevelTarget_Item;
}  // namespace Tile::UI

// The HUD pieces of the game scene, for the scene's builder to place on its canvas.
namespace Tile::Scenes {

// The top bar across the top of the canvas, with the tutorial step indicator below it
// (inactive until the tutorial shows it).
UI::UIGameTop* BuildGameTop(engine::GameObject& canvas);
// The combo-collect meter, centred at the given height of the canvas.
UI::UIComboCollect* BuildComboCollect(engine::GameObject& canvas, float y);
// The level-target banner, inactive until a journey level starts.
UI::UILevelTarget* BuildLevelTarget(engine::GameObject& canvas);

// A centred row of item counters: counters that are switched off leave no gap.
engine::GameObject* AddCounterRow(engine::GameObject& parent, float spacing, float y);
// One item counter with its icon, count, done mark and collect effects.
UI::UILevelTarget_Item* BuildTargetItem(engine::GameObject& parent, const std::string& name,
                                        float iconSize, engine::Vector2 position);

}  // namespace Tile::Scenes
