/*
 * Turns the image's settings into at most one quad command per draw. Draw works out tint and mode,
 * fits the rectangle to the sprite's aspect if asked, converts it to screen space and then fills
 * in the command. The sprite is held by a plain pointer and not freed here.
 */
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// The type decides first; the fill method matters only for Filled.
QuadMode ModeOf(Image::Type type, Image::FillMethod method) {
    switch (type) {
        case Image::Type::Simple:
            return QuadMode::Simple;
        case Image::Type::Sliced:
            return QuadMode::Sliced;
        case Image::Type::Filled:
            break;
    }
    switch (method) {
        case Image::FillMethod::Horizontal:
            return QuadMode::FilledHorizontal;
        case Image::FillMethod::Vertical:
            return QuadMode::FilledVertical;
        case Image::FillMethod::Radial360:
            break;
    }
    return QuadMode::FilledRadial360;
}

// The largest part of r with the sprite's aspect, placed by the pivot.
Rect FitAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    // Empty sizes return unchanged, which keeps zero out of both divisions below.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = spriteSize.x / spriteSize.y;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        // The pivot decides how the spare height is split: a 200x100 sprite in a 100x100 rectangle
        // becomes 50 high, and a pivot.y of 0.5 moves it by 25.
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}
}  // namespace

void Image::SetSprite(std::string_view name) {
    AssignDrawn(sprite_, SpriteRegistry::Find(name));
    if (!sprite_) Log::Warning(fmt::format("[Image] no sprite named \"{}\"", name));
}

void Image::SetFillOrigin(int origin) {
    // The valid range depends on the current method, so set the method before the origin: 3 is
    // kept for Radial360 but becomes 0 for the others.
    int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
    AssignDrawn(fillOrigin_, origin < 0 || origin >= count ? 0 : origin);
}

void Image::SetNativeSize() {
    if (sprite_) transform().SetSize(sprite_->size);
}

void Image::Draw(DrawList& list, const DrawContext& context) const {
    Color c = color();
    c.a *= context.alpha;
    // Leaves before anything is added, so an invisible image costs no command.
    if (c.a <= 0) return;
    QuadMode mode = ModeOf(type_, fillMethod_);
    bool filled = type_ == Type::Filled;
    if (filled && fillAmount_ <= 0) return;

    Rect local = transform().rect();
    if (preserveAspect_ && sprite_ && type_ != Type::Sliced)
        local = FitAspect(local, sprite_->size, transform().pivot());
    ScreenQuad q = ToScreen(local);

    DrawCommand& cmd = list.Add(DrawKind::Quad);
    cmd.rect = q.rect;
    cmd.rotation = q.rotation;
    cmd.color = c;
    cmd.mode = mode;
    if (sprite_) {
        cmd.sprite = sprite_;
        cmd.texture = sprite_->page;
        cmd.source = sprite_->pixels;
        // Local units per source pixel, times screen pixels per unit, gives screen pixels per
        // source pixel: 100 pixels shown as 50 units at an axisScale.x of 2 give 1. A sprite
        // without pixel width counts as 1 unit per pixel.
        float unitsPerPixel =
            sprite_->pixels.width > 0 ? sprite_->size.x / sprite_->pixels.width : 1.0f;
        cmd.borderScale = q.axisScale.x * unitsPerPixel;
    }
    if (filled) {
        cmd.fillAmount = fillAmount_;
        cmd.fillOrigin = fillOrigin_;
        cmd.fillClockwise = fillClockwise_;
    }
}

}  // namespace engine
