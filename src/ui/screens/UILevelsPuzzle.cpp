/*
 * Lays out one journey picture as a fixed grid of cells and colours it up to the current level.
 * SetPuzzleData creates the cells on first use, then reuses them for whatever picture it is given.
 * It also rebuilds lstViewItems, the list of filled cells in reading order, which SetPitch uses to
 * find a cell by its place in the level sequence.
 */
#include "src/ui/screens/UILevelsPuzzle.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "src/core/TileGloble.h"
#include "src/data/Collections.h"
#include "src/ui/screens/PuzzleSprites.h"
#include "src/ui/screens/UILevel_Item.h"

namespace Tile::UI {

void UILevelsPuzzle::MakeItems() {
    for (int i = 0; i < kColumns * kRows; ++i) {
        engine::GameObject* copy =
            engine::Instantiate(objLevelItemTemplate, &itemsGrid->gameObject());
        auto* cell = copy ? copy->GetComponent<UILevel_Item>() : nullptr;
        if (!cell) return;
        // Cells run left to right and then down, hence the negative y: index kColumns + 1 lands
        // one cell width right of the first and one cell height below it.
        copy->transform().SetAnchoredPosition(
            firstCellPosition + engine::Vector2{cellSize.x * static_cast<float>(i % kColumns),
                                                -cellSize.y * static_cast<float>(i / kColumns)});
        lstLevelItems.push_back(cell);
    }
}

void UILevelsPuzzle::SetPuzzleData(const Tile::PuzzleData& puzzleData, bool isNow) {
    _puzzleData = puzzleData;
    if (lstLevelItems.empty()) MakeItems();
    lstViewItems.clear();
    objLocked->SetActive(puzzleData.empty());
    // The home position is stored once; measuring from the already shifted grid would move it
    // further on every call.
    if (!_gridHome) _gridHome = itemsGrid->anchoredPosition();
    // Half of the unused rows become the offset, which centres a short picture: two spare rows
    // move it down by one cell height.
    const int spare = std::max(kRows - puzzleData.sizeY, 0);
    itemsGrid->SetAnchoredPosition(
        *_gridHome - engine::Vector2{0, cellSize.y * static_cast<float>(spare) * 0.5f});
    const auto& journey = TileGloble::journeyInfo;
    const int level = journey ? journey->Level : 1;
    const bool finished = journey && journey->IsFinishAll;
    int num = 1;
    for (size_t k = 0; k < lstLevelItems.size(); ++k) {
        UILevel_Item* cell = lstLevelItems[k];
        const int x = static_cast<int>(k) % kColumns;
        const int y = static_cast<int>(k) / kColumns;
        const int d = puzzleData.GetData(x, y);
        const engine::Sprite* background =
            spritesCells
                ? spritesCells->Get(fmt::format("cell_{0}", puzzleData.GetOutlineFlag(x, y)))
                : nullptr;
        const engine::Sprite* colour = ColorBoxSprite(spritesColorBox.get(), d);
        // Only filled cells advance num, so gaps in the picture take no level number. At level 3
        // the current picture has cells 1 to 3 coloured, and the third then gets the marker unless
        // the journey is finished.
        cell->SetData(d, num, background, colour, isNow && level >= num);
        // Has to follow SetData, which would otherwise put the plain colour back over the marker.
        if (isNow && !finished && num == level && d != 0) cell->SetPitch(spritePitch.Get(), false);
        if (d != 0) {
            lstViewItems.push_back(cell);
            ++num;
        }
    }
}

// The index counts filled cells from 0, not grid positions; one outside the list is ignored.
void UILevelsPuzzle::SetPitch(int index) {
    if (index < 0 || index >= static_cast<int>(lstViewItems.size())) return;
    lstViewItems[static_cast<size_t>(index)]->SetPitch(spritePitch.Get(), true);
}

}  // namespace Tile::UI
