#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "src/core/PuzzleData.h"
#include "src/data/AssetRefs.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tile {
class SpritesCollection;
}

namespace Tile::UI {

class UILevel_Item;

// A journey picture on the home carousel: an 11 x 14 grid of cell frames, the won levels in
// colour and the current level marked.
class UILevelsPuzzle : public engine::Component {
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 14;

    std::shared_ptr<const SpritesCollection> spritesCells;
    std::shared_ptr<const SpritesCollection> spritesColorBox;
    SpriteRef spritePitch;
    // The container of the cells; cellSize spaces them, rows going down. A picture shorter
    // than the grid sits in its middle.
    engine::RectTransform* itemsGrid = nullptr;
    engine::Vector2 cellSize{60, 60};
    // The first cell's template and place; the others are copies.
    engine::Prefab objLevelItemTemplate;
    engine::Vector2 firstCellPosition;
    std::vector<UILevel_Item*> lstLevelItems;
    std::vector<UILevel_Item*> lstViewItems;
    // Shown instead of the cells when the picture did not load.
    engine::GameObject* objLocked = nullptr;

    const std::optional<Tile::PuzzleData>& PuzzleData() const { return _puzzleData; }

    void MakeItems();
    void SetPuzzleData(const Tile::PuzzleData& puzzleData, bool isNow);
    void SetPitch(int index);

private:
    std::optional<Tile::PuzzleData> _puzzleData;
    std::optional<engine::Vector2> _gridHome;
};

}  // namespace Tile::UI
