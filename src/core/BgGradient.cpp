/*
 * Paints a background gradient into a texture the size of the screen and shows it through bgImage.
 * Start leads to SetGradientColor, which first hands the letterbox a matching colour function,
 * then fills the pixels by way of PixelColor and wraps the texture in a sprite. The letterbox
 * function outlives that call, so OnDestroy takes it back.
 */
#include "src/core/BgGradient.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Tile {

bool BgGradient::CheckRefs() const {
    return engine::Check::Refs("BgGradient", {{"BgGradient.bgImage", bgImage}});
}

void BgGradient::Start() {
    SetGradientColor();
}

// Here y counts upwards from the bottom row, so a vertical gradient runs from startColor at the
// bottom towards endColor at the top.
engine::Color BgGradient::PixelColor(int x, int y, int width, int height) const {
    engine::Color c = startColor;
    if (gradientType != GradientType::None) {
        const float w = static_cast<float>(std::max(width, 1));
        const float h = static_cast<float>(std::max(height, 1));
        float r = 0;
        switch (gradientType) {
            case GradientType::Vertical:
                r = static_cast<float>(y) / h;
                break;
            case GradientType::Horizontal:
                r = static_cast<float>(x) / w;
                break;
            case GradientType::Diagonal:
                // Each axis gives half: the middle of the bottom row gets 0.25 and the centre of
                // the image 0.5.
                r = 0.5f * static_cast<float>(x) / w + 0.5f * static_cast<float>(y) / h;
                break;
            case GradientType::None:
                break;
        }
        // Clamped after the curve, because the lerp itself is unclamped and a curve that
        // overshoots would go past the end colours.
        const float k = std::clamp(gradientCurve ? gradientCurve(r) : r, 0.0f, 1.0f);
        c = engine::Color::LerpUnclamped(startColor, endColor, k);
    }
    if (mosaic) {
        // The 4 by 4 pattern repeats over the image: pixel (5, 2) uses colorMosaic[1][2]. It
        // scales only the colour, and the alpha becomes 1.
        const float m = colorMosaic[static_cast<size_t>(x % 4)][static_cast<size_t>(y % 4)];
        c = {c.r * m, c.g * m, c.b * m, 1};
    }
    return c;
}

void BgGradient::OnDestroy() {
    engine::Letterbox::SetRowColour(nullptr);
}

void BgGradient::ContinueIntoLetterbox() const {
    // The letterbox takes one colour per row, which cannot express a gradient that changes along
    // x.
    if (gradientType != GradientType::Vertical && gradientType != GradientType::None) return;
    // The curve ends flat, so the end colours carry the gradient on past the frame; the image's
    // tint applies there too.
    const engine::Color tint = bgImage->color();
    // Captures copies rather than this component, so later changes to the colours, the curve or
    // the image's tint show only after SetGradientColor runs again.
    engine::Letterbox::SetRowColour([start = startColor, end = endColor, curve = gradientCurve,
                                     vertical = gradientType == GradientType::Vertical,
                                     tint](float h) {
        // Heights outside 0 to 1 lie beyond the frame and take the colour of the nearer end.
        const float r = std::clamp(h, 0.0f, 1.0f);
        const engine::Color c = vertical
                                    ? engine::Color::LerpUnclamped(
                                          start, end, std::clamp(curve ? curve(r) : r, 0.0f, 1.0f))
                                    : start;
        return engine::Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, 1);
    });
}

void BgGradient::FillPixels(std::vector<uint8_t>& rgba, int width, int height) const {
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    auto byte = [](float v) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // A vertical (or flat) gradient only changes along y and with the 4-wide pattern, so each
    // row needs four colours rather than one per pixel.
    const bool perRow =
        gradientType == GradientType::Vertical || gradientType == GradientType::None;
    // Row y = 0, the bottom of the gradient, is written to the last row of the buffer.
    for (int y = 0; y < height; ++y) {
        // Texture rows run from the top.
        uint8_t* row =
            rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (perRow && x >= 4) {
                // Copies the pixel four columns back, which has the same mosaic column: x = 5
                // repeats x = 1.
                std::copy_n(row + (x - 4) * 4, 4, row + x * 4);
                continue;
            }
            const engine::Color c = PixelColor(x, y, width, height);
            row[x * 4 + 0] = byte(c.r);
            row[x * 4 + 1] = byte(c.g);
            row[x * 4 + 2] = byte(c.b);
            row[x * 4 + 3] = byte(c.a);
        }
    }
}

void BgGradient::SetGradientColor() {
    // Comes before the renderer check, so the letterbox gets its colours even when no texture can
    // be made. It reads bgImage, which must be set by then.
    ContinueIntoLetterbox();
    // At least 1, so a screen without a size still gives a valid texture.
    const int width = std::max(engine::Screen::width(), 1);
    const int height = std::max(engine::Screen::height(), 1);
    auto* renderer = engine::Renderer::Current();
    if (!renderer) return;  // nothing to draw on
    // A screen-sized texture is 8 MB on a phone: not drawn for a backend that drops it.
    std::vector<uint8_t> rgba;
    if (renderer->KeepsPixels()) FillPixels(rgba, width, height);
    const int texture =
        renderer->CreateTexture(width, height, rgba.empty() ? nullptr : rgba.data());
    // A negative handle means failure; the image then keeps the sprite it had.
    if (texture < 0) {
        engine::Log::Warning("[BgGradient] background texture could not be made");
        return;
    }
    engine::Sprite sprite;
    sprite.name = "GradientBg";
    sprite.page = texture;
    sprite.pixels = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    sprite.size = {static_cast<float>(width), static_cast<float>(height)};
    const engine::Sprite* made = engine::SpriteRegistry::Add(sprite);
    bgImage->SetSprite(made);
}

}  // namespace Tile
