#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A texture made through the renderer (a generated gradient, a downloaded picture) drawn over
// the rectangle.
class RawImage : public Graphic {
public:
    int texture() const { return texture_; }
    void SetTexture(int texture) { texture_ = texture; }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    void Draw(DrawList& list, const DrawContext& context) const override;

private:
    int texture_ = -1;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
