/*
 * Paints a tile in layers over the same area: rim, face, gloss and glint, each covering part of
 * the one before, so the order of the fills matters. All measures derive from the area's centre
 * and half sizes and from the style's bevel. The shadow is a separate fill, to be drawn before
 * whatever lies on it.
 */
#include "engine/render/art/BevelTile.h"

#include "engine/render/art/Shapes.h"

namespace engine::art {

void DrawBevelTile(Raster& raster, Box area, Color base, const TileStyle& style) {
    float cx = (area.x0 + area.x1) / 2, cy = (area.y0 + area.y1) / 2;
    float hw = (area.x1 - area.x0) / 2, hh = (area.y1 - area.y0) / 2;
    RoundBox outer{cx, cy, hw, hh, style.radius};
    // The face's corners shrink with the bevel but keep a radius of at least 2; radius 16 and
    // bevel 8 give 11.2.
    float innerR = std::max(style.radius - style.bevel * 0.6f, 2.0f);
    RoundBox face{cx, cy, hw - style.bevel, hh - style.bevel, innerR};
    // Half size of the face without its corner radius. It must not be negative, or the clamps
    // below get reversed bounds: the area needs at least 2 * (bevel + innerR) each way.
    float coreW = hw - style.bevel - innerR, coreH = hh - style.bevel - innerR;

    // Rim: the normal points from the face's core box outwards; light comes from the upper left.
    raster.Fill(outer, [&](float x, float y) {
        float nx = x - std::clamp(x, cx - coreW, cx + coreW);
        float ny = y - std::clamp(y, cy - coreH, cy + coreH);
        float len = std::hypot(nx, ny);
        // Dot product of the unit normal with the light direction. The top edge, normal (0, -1),
        // gets 0.83 and is lightened; the bottom edge gets -0.83 and is darkened. Inside the core
        // the length is 0, so the division is skipped.
        float light = len > 0 ? (nx * -0.55f + ny * -0.83f) / len : 0.0f;
        return light > 0 ? Lighten(base, 0.55f * light) : Darken(base, 0.38f * -light);
    });
    float top = cy - hh + style.bevel, span = 2 * (hh - style.bevel);
    raster.Fill(face, [&](float, float y) {
        float t = std::clamp((y - top) / span, 0.0f, 1.0f);
        return Color::Lerp(Lighten(base, 0.16f), Darken(base, 0.06f), t);
    });
    // Gloss over the upper part of the face, fading downwards.
    RoundBox gloss{cx, cy - (hh - style.bevel) * 0.45f, (hw - style.bevel) * 0.86f,
                   (hh - style.bevel) * 0.42f, innerR * 0.9f};
    raster.Fill(gloss, [&](float, float y) {
        float t = std::clamp((y - (gloss.cy - gloss.hh)) / (2 * gloss.hh), 0.0f, 1.0f);
        return Color{1, 1, 1, style.gloss * (1 - t)};
    });
    // A small specular glint near the lit corner.
    float glint = std::max(hw * 0.07f, 1.5f);
    raster.Fill(Circle{cx - hw + style.bevel * 1.7f, cy - hh + style.bevel * 1.7f, glint},
                Color{1, 1, 1, 0.75f}, glint * 0.6f);
}

void DrawSoftShadow(Raster& raster, Box area, float radius, float blur, float alpha) {
    float cx = (area.x0 + area.x1) / 2, cy = (area.y0 + area.y1) / 2;
    // Pulled in by half the blur on each side to leave room for the soft edge: an area 100 wide
    // with blur 20 gives a box 80 wide.
    RoundBox box{cx, cy, (area.x1 - area.x0) / 2 - blur / 2, (area.y1 - area.y0) / 2 - blur / 2,
                 radius};
    raster.Fill(box, Color{0, 0, 0.08f, alpha}, blur);
}

}  // namespace engine::art
