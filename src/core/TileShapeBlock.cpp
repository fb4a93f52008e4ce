/*
 * Holds the picture, grid position and drop target of one shape cell, and tolerates a missing
 * image or shadow.
 */
#include "src/core/TileShapeBlock.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Tile {

void TileShapeBlock::Awake() {
    if (!_image) _image = GetComponent<engine::Image>();
}

const engine::Sprite* TileShapeBlock::sprite() const {
    return _image ? _image->sprite() : nullptr;
}

// Forgets the old drop target, so a reused cell cannot land where its last shape aimed.
void TileShapeBlock::SetImage(const engine::Sprite* sprite, int id) {
    if (_image) _image->SetSprite(sprite);
    blockId = id;
    tryDropBlock = nullptr;
    SetShadow(true);
}

void TileShapeBlock::SetPos(int x, int y, engine::Vector2 pos) {
    cellX = x;
    cellY = y;
    transform().SetAnchoredPosition(pos);
}

void TileShapeBlock::SetShadow(bool on) {
    if (shadow) shadow->gameObject().SetActive(on);
}

}  // namespace Tile
