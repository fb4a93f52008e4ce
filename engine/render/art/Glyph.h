#pragma once

#include "engine/render/art/Raster.h"
#include "engine/render/art/Shapes.h"

namespace engine::art {

// How a shape is painted as a raised glyph: a drop shadow, an optional darker outline, a
// gradient body and a highlight in its upper left.
struct GlyphStyle {
    Color top = Color::white();
    Color bottom = Color::white();
    float outline = 0;  // pixels; 0 for none
    Color outlineColor = Color::black();
    float shadowAlpha = 0.28f;
    float shadowDrop = 3;  // pixels below the glyph
    float highlight = 0.3f;
};

void DrawGlyph(Raster& raster, const Group& shape, const GlyphStyle& style);

// A white glyph with a soft shadow, the style of icons on buttons.
GlyphStyle IconStyle();
// Rich colour from c, lighter at the top, with a darker outline.
GlyphStyle GemStyle(Color c, float outline);

}  // namespace engine::art
