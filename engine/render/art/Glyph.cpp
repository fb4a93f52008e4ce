/*
 * Paints one shape several times from back to front: shadow, outline, body and highlight. Every
 * layer is derived from the same Group by growing, shifting or shrinking it, so callers supply
 * only the outline and a style. The two style functions start from GlyphStyle's defaults and
 * change what differs.
 */
#include "engine/render/art/Glyph.h"

namespace engine::art {

void DrawGlyph(Raster& raster, const Group& shape, const GlyphStyle& style) {
    Box b = shape.bounds();
    float size = std::max(b.x1 - b.x0, b.y1 - b.y0);
    if (style.shadowAlpha > 0) {
        // Grown by the outline width first, so the shadow belongs to the outlined glyph and not
        // just to its body.
        raster.Fill(Offset<Grow<const Group&>>{{shape, style.outline}, 0, style.shadowDrop},
                    Color{0.05f, 0.02f, 0.15f, style.shadowAlpha}, 3.0f);
    }
    if (style.outline > 0)
        raster.Fill(Grow<const Group&>{shape, style.outline}, style.outlineColor);
    raster.Fill(shape, [&](float, float y) {
        // Runs over the shape's own height, whatever the raster's size. The minimum of 1 avoids
        // dividing by zero for a flat shape.
        float t = std::clamp((y - b.y0) / std::max(b.y1 - b.y0, 1.0f), 0.0f, 1.0f);
        return Color::Lerp(style.top, style.bottom, t);
    });
    if (style.highlight > 0) {
        Circle light{b.x0 + size * 0.25f, b.y0 + size * 0.1f, size * 0.55f};
        // Shrinking the shape by 7% of its larger side keeps the highlight off the edge, and the
        // circle limits it to the upper left.
        raster.Fill(Intersect<Grow<const Group&>, Circle>{{shape, -size * 0.07f}, light},
                    Color{1, 1, 1, style.highlight});
    }
}

GlyphStyle IconStyle() {
    GlyphStyle s;
    s.top = Color::white();
    s.bottom = Color::FromRgb(0xEDEFFF);
    s.shadowAlpha = 0.35f;
    s.shadowDrop = 4;
    s.highlight = 0;
    return s;
}

GlyphStyle GemStyle(Color c, float outline) {
    GlyphStyle s;
    s.top = Lighten(c, 0.35f);
    s.bottom = Darken(c, 0.08f);
    s.outline = outline;
    s.outlineColor = Darken(c, 0.55f);
    return s;
}

}  // namespace engine::art
