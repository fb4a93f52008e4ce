#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace CsvData {
struct TbJourney;
}

namespace Tile {
class SpritesCollection;
}

namespace Tile::UI {

// One picture of the gallery: a journey's cells, coloured as far as the player has come; a
// picture that cannot be loaded shows the lock.
class UIPuzzleImage : public engine::Component {
public:
    engine::GameObject* itemsRoot = nullptr;
    // One image per puzzle cell, in data order.
    std::vector<engine::Image*> items;
    engine::GameObject* objLocked = nullptr;
    std::shared_ptr<const SpritesCollection> spritesColorBox;
    // Rows of the image grid and their height: a shorter picture sits in the middle.
    int gridRows = 14;
    float cellHeight = 0;

    void SetData(const CsvData::TbJourney& journey, bool unlocked);
};

}  // namespace Tile::UI
