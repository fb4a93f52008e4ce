/*
 * Paints one journey's picture onto a fixed set of cell images: the puzzle is loaded by name, an
 * empty result swaps the cells for the lock object, and otherwise each image is hidden, coloured
 * or left as it is, by its cell and the journey record.
 */
#include "src/ui/screens/UIPuzzleImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/PuzzleData.h"
#include "src/core/TileGloble.h"
#include "src/data/TbColorBoxList.h"
#include "src/data/TbJourneyList.h"
#include "src/ui/screens/PuzzleSprites.h"

namespace Tile::UI {

void UIPuzzleImage::SetData(const CsvData::TbJourney& journey, bool unlocked) {
    const Tile::PuzzleData puzzle = Tile::PuzzleData::LoadFromResoure(journey.Puzzle);
    if (puzzle.empty()) {
        itemsRoot->SetActive(false);
        objLocked->SetActive(true);
        return;
    }
    itemsRoot->SetActive(true);
    // With 14 grid rows and a picture 10 high, 4 rows are spare and the cells move down by 2 cell
    // heights.
    const float spare = static_cast<float>(std::max(gridRows - puzzle.sizeY, 0));
    itemsRoot->transform().SetAnchoredPosition({0, -cellHeight * spare * 0.5f});
    objLocked->SetActive(false);
    const auto& record = TileGloble::journeyInfo;
    // A finished journey stays at its last level with every piece won.
    const bool current = record && record->Id == journey.ID && !record->IsFinishAll;
    // Raised before the comparison, so piece n needs Level n + 1: at Level 3 the first two pieces
    // are coloured.
    int c = 1;
    for (size_t k = 0; k < items.size(); ++k) {
        engine::Image* image = items[k];
        const int d = k < puzzle.data.size() ? puzzle.data[k] : 0;
        if (d != 0) ++c;
        if (!CsvData::TbColorBoxList::GetData(d)) {
            image->SetEnabled(false);
            continue;
        }
        image->SetEnabled(true);
        if (unlocked && (!current || record->Level >= c)) {
            image->SetSprite(ColorBoxSprite(spritesColorBox.get(), d));
            image->SetColor(engine::Color::white());
        }
    }
}

}  // namespace Tile::UI
