#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Sprite;
class Image;
class RectTransform;
}  // namespace engine

namespace Tile {

class TileBlock;

// One cell of a tray shape.
class TileShapeBlock : public engine::Component {
public:
    int cellX = 0;
    int cellY = 0;
    int blockId = 0;  // what the cell writes to the board: the colour id or an item id
    engine::Image* _image = nullptr;
    engine::Component* shadow = nullptr;  // optional: a flat cell look has none
    TileBlock* tryDropBlock = nullptr;

    // Logs the picture the cell template left out; the methods use it unchecked.
    bool CheckRefs() const;
    const engine::Sprite* sprite() const;
    void SetImage(const engine::Sprite* sprite, int id);
    void SetPos(int x, int y, engine::Vector2 pos);
    void SetShadow(bool on);
};

}  // namespace Tile
