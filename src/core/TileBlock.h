#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/logic/CellPos.h"

namespace engine {
struct Sprite;
class Image;
class RawImage;
}  // namespace engine

namespace Tile {

// One board cell view: empty, filled, showing a dragged shape's preview, or highlighted as
// part of a line the preview would complete.
class TileBlock : public engine::Component {
public:
    static constexpr engine::Color colorAlpha0{1, 1, 1, 0};
    static constexpr engine::Color colorTryDrop{0.8f, 0.8f, 0.8f, 1};

    Logic::CellPos boardPos;
    int blockID = 0;
    bool isTryDrop = false;
    engine::Image* guideImage = nullptr;
    engine::Image* fillFullImage = nullptr;
    engine::Image* blockImage = nullptr;
    engine::RawImage* lightImage = nullptr;

    // Logs each picture the cell template left out; the methods use them unchecked.
    bool CheckRefs() const;
    const engine::Sprite* BlockImage() const;
    engine::Vector2 BlockSize() const;
    engine::Vector3 CenterPos() const;

    void SetBlockImage(const engine::Sprite* sprite, int id);
    void SetBlockId(int id);
    void HideBlock(bool anim);
    void TryDrop(const engine::Sprite* sprite);
    void TryFill(const engine::Sprite* sprite, float fillTime);
    void BackFill(float fillTime);
    void ShowLight();

private:
    const engine::Sprite* _oldSprite = nullptr;
    engine::Color _oldColor = colorAlpha0;
};

}  // namespace Tile
