/*
 * Draws one quad from a texture index and a uv rectangle. ShowSprite converts a sprite's pixel
 * region to uv fractions, and Draw multiplies them back by the texture's size at the time of
 * drawing.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

void RawImage::ShowSprite(const Sprite& sprite) {
    Renderer* r = Renderer::Current();
    if (!r || sprite.page < 0) return;
    const Vector2 size = r->TextureSize(sprite.page);
    // All checks come before the assignments, so texture and uv rectangle change together or not
    // at all.
    if (size.x <= 0 || size.y <= 0) return;
    AssignDrawn(texture_, sprite.page);
    // A region starting at pixel 256 of a 1024-wide page gets x = 0.25.
    AssignDrawn(uvRect_, Rect{sprite.pixels.x / size.x, sprite.pixels.y / size.y,
                              sprite.pixels.width / size.x, sprite.pixels.height / size.y});
}

void RawImage::Draw(DrawList& list, const DrawContext& context) const {
    Color c = color();
    c.a *= context.alpha;
    if (c.a <= 0) return;
    ScreenQuad q = ToScreen(transform().rect());
    DrawCommand& cmd = list.Add(DrawKind::Quad);
    cmd.rect = q.rect;
    cmd.rotation = q.rotation;
    cmd.color = c;
    if (texture_ >= 0) {
        Renderer* r = Renderer::Current();
        // Without a renderer the size is zero, which makes the source rectangle empty.
        Vector2 size = r ? r->TextureSize(texture_) : Vector2{};
        cmd.texture = texture_;
        cmd.source = {uvRect_.x * size.x, uvRect_.y * size.y, uvRect_.width * size.x,
                      uvRect_.height * size.y};
    }
}

}  // namespace engine
