#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

namespace Tile {
class SpritesCollection;
}

namespace Tile::UI {

// The picture of a puzzle byte: the sprite its TbColorBox row names, found in the set; null
// when the byte has no row or the set lacks the sprite.
const engine::Sprite* ColorBoxSprite(const SpritesCollection* set, int colourId);

// The two sets the journey screens draw with, loaded once and shared.
std::shared_ptr<const SpritesCollection> PuzzleCellSprites();
std::shared_ptr<const SpritesCollection> ColorBoxSprites();

}  // namespace Tile::UI
