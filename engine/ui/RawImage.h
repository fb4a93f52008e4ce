#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A texture made through the renderer (a generated gradient, a downloaded picture) drawn over
// the rectangle.
class RawImage : public Graphic {
public:
    int texture() const { return texture_; }
    void SetTexture(int texture) { AssignDrawn(texture_, texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { AssignDrawn(uvRect_, r); }
    // Shows a sprite's pixels: its atlas page, cut to its region. Nothing changes for a sprite
    // without pixels (headless) or without a renderer.
    void ShowSprite(const Sprite& sprite);

    void Draw(DrawList& list, const DrawContext& context) const override;

private:
    int texture_ = -1;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
