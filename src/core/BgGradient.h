#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace Tile {

// Paints the screen background once as a generated gradient texture.
class BgGradient : public engine::Component {
public:
    enum class GradientType : int32_t { None = 0, Vertical = 1, Horizontal = 2, Diagonal = 3 };

    engine::Image* bgImage = nullptr;
    GradientType gradientType = GradientType::Vertical;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::black();
    // Keys (0, 0) and (1, 1) with flat tangents.
    std::function<float(float)> gradientCurve = [](float t) { return t * t * (3 - 2 * t); };
    bool mosaic = false;
    std::array<std::array<float, 4>, 4> colorMosaic = {{{1.0f, 0.96f, 0.98f, 0.96f},
                                                        {0.96f, 0.98f, 0.96f, 0.98f},
                                                        {0.98f, 0.96f, 1.0f, 0.96f},
                                                        {0.96f, 0.98f, 0.96f, 0.98f}}};

    // Logs the picture the builder left out; the methods use it unchecked.
    bool CheckRefs() const;
    // The colour of pixel (x, y), counted from the bottom-left of a width x height picture.
    engine::Color PixelColor(int x, int y, int width, int height) const;
    // Builds the texture at the screen's pixel size and hands it to bgImage.
    void SetGradientColor();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The window's bars outside the game's frame carry on with the same gradient.
    void ContinueIntoLetterbox() const;
    // The whole picture, rows from the top, in 8-bit RGBA.
    void FillPixels(std::vector<uint8_t>& rgba, int width, int height) const;
};

}  // namespace Tile
