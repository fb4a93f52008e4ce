/*
 * Draws the board's blocks, puzzle colour boxes and items, each into its own Raster that is moved
 * into the caller's list as a named piece. Blocks and boxes are a bevelled tile in the palette
 * colour, and blocks get an emblem pressed into it. Items are a glyph from ItemShape, coloured by
 * ItemColour and finished by ItemDetail, with or without a tile beneath. These three functions
 * switch on the same ids, so a new item needs a case in each that should differ from the default.
 * Shapes are given in fractions of a radius, with y growing downwards.
 */
#include "engine/render/art/BlockArt.h"

#include <fmt/format.h>

#include "engine/render/art/BevelTile.h"
#include "engine/render/art/Glyph.h"
#include "engine/render/art/Palette.h"

namespace engine::art {

namespace {

Polygon HeartBody(float cx, float cy, float r) {
    return Polygon{
        {{cx - r * 0.98f, cy - r * 0.12f}, {cx + r * 0.98f, cy - r * 0.12f}, {cx, cy + r * 0.95f}}};
}

Group Heart(float cx, float cy, float r) {
    Group g;
    // Each lobe's radius is slightly more than its distance from the middle (0.52r against 0.5r),
    // so the two overlap there and leave no slit.
    g.Add(Circle{cx - r * 0.5f, cy - r * 0.3f, r * 0.52f});
    g.Add(Circle{cx + r * 0.5f, cy - r * 0.3f, r * 0.52f});
    g.Add(HeartBody(cx, cy, r));
    return g;
}

// The default serves id 110 and also any id not listed, in step with the default of ItemShape.
Color ItemColour(int id) {
    switch (id) {
        case 101:
            return Color::FromRgb(0x39B7FF);  // gem
        case 102:
            return Color::FromRgb(0xFFC22E);  // star
        case 103:
            return Color::FromRgb(0xFF4D6A);  // heart
        case 104:
            return Color::FromRgb(0x4ACB52);  // clover
        case 105:
            return Color::FromRgb(0xA765F0);  // crystal
        case 106:
            return Color::FromRgb(0xFFA928);  // coin
        case 107:
            return Color::FromRgb(0xFFE05A);  // moon
        case 108:
            return Color::FromRgb(0xE8304A);  // cherry
        case 109:
            return Color::FromRgb(0x2F8CFF);  // drop
        default:
            return Color::FromRgb(0xFF76C8);  // flower
    }
}

// Details painted over an item's body.
void ItemDetail(Raster& r, int id, float cx, float cy, float s) {
    Color line{1, 1, 1, 0.45f};
    switch (id) {
        case 101:  // facets of the gem
            // The line runs between the outline's two widest corners at 0.9s, and the facets below
            // meet at 0.85s, just inside the gem's tip at 0.88s. If the outline in ItemShape
            // moves, these lines must follow.
            r.Fill(Segment{cx - s * 0.9f, cy - s * 0.35f, cx + s * 0.9f, cy - s * 0.35f, s * 0.06f},
                   line);
            r.Fill(Segment{cx - s * 0.3f, cy - s * 0.35f, cx, cy + s * 0.85f, s * 0.05f}, line);
            r.Fill(Segment{cx + s * 0.3f, cy - s * 0.35f, cx, cy + s * 0.85f, s * 0.05f}, line);
            r.Fill(
                Segment{cx - s * 0.3f, cy - s * 0.35f, cx - s * 0.45f, cy - s * 0.78f, s * 0.05f},
                line);
            r.Fill(
                Segment{cx + s * 0.3f, cy - s * 0.35f, cx + s * 0.45f, cy - s * 0.78f, s * 0.05f},
                line);
            break;
        case 106: {  // stamped star and rim of the coin
            // The ring's radius of 0.68s keeps it inside the coin's disc, which has radius 0.85s.
            r.Fill(Arc{cx, cy, s * 0.68f, s * 0.07f, 0, 360}, Darken(ItemColour(id), 0.25f));
            Polygon star{StarPoints(cx, cy, s * 0.42f, s * 0.2f, 5)};
            r.Fill(star, Lighten(ItemColour(id), 0.45f));
            break;
        }
        case 108:  // cherry leaf
            // The leaf starts beside the point where ItemShape joins the two stems, (0.05s, -0.8s)
            // from the centre.
            r.Fill(Polygon{{{cx + s * 0.05f, cy - s * 0.78f},
                            {cx + s * 0.6f, cy - s * 0.95f},
                            {cx + s * 0.35f, cy - s * 0.62f}}},
                   Color::FromRgb(0x3DB54A));
            break;
        case 110:  // flower heart
            // Also closes the gap that the five petals leave in the middle, so it must be larger
            // than that gap.
            r.Fill(Circle{cx, cy, s * 0.3f}, Color::FromRgb(0xFFD84A));
            r.Fill(Circle{cx - s * 0.08f, cy - s * 0.08f, s * 0.12f}, Color{1, 1, 1, 0.5f});
            break;
        default:
            break;
    }
}

// Paints from back to front: optional tile, glyph, then details, which would be hidden if they
// came before the glyph's body.
Raster ItemRaster(int id, int pixels, float scale, bool onTile) {
    Raster r(pixels, pixels);
    float c = pixels / 2.0f;
    if (onTile) {
        TileStyle style;
        style.radius = pixels * 0.14f;
        style.bevel = pixels * 0.065f;
        DrawBevelTile(r, {3, 3, pixels - 3.0f, pixels - 3.0f}, Color::FromRgb(0xFFF0D2), style);
    }
    // Radius of the item as a share of half the raster: 120 pixels at 0.66 give 39.6, and 80
    // pixels at 0.84 give 33.6.
    float s = pixels * 0.5f * scale;
    Color col = ItemColour(id);
    // The outline follows the raster size but stays at least 2 pixels: 3.6 at 120 pixels, 2.4 at
    // 80. ItemDetail then gets the same centre and radius, so its marks land on this shape.
    DrawGlyph(r, ItemShape(id, c, c, s), GemStyle(col, std::max(2.0f, pixels * 0.03f)));
    ItemDetail(r, id, c, c, s);
    return r;
}

}  // namespace

// Returns the shape alone, without colour, so the caller can fill it more than once at different
// offsets. Ids without a case of their own share the two-bar emblem.
Group BlockEmblem(int id, float cx, float cy, float r) {
    Group g;
    switch (id) {
        case 1:
            g.Add(Circle{cx, cy, r * 0.8f});
            break;
        case 2:
            g.Add(Polygon{RegularPoints(cx, cy, r, 4)});
            break;
        case 3:
            // Moved down because the centre of a regular triangle is not the middle of its height.
            g.Add(Polygon{RegularPoints(cx, cy + r * 0.15f, r * 1.05f, 3)});
            break;
        case 4:
            g.Add(RoundBox{cx, cy, r * 0.72f, r * 0.72f, r * 0.15f});
            break;
        case 5:
            g.Add(Polygon{StarPoints(cx, cy + r * 0.05f, r * 1.05f, r * 0.45f, 5)});
            break;
        case 6:
            g.Add(Arc{cx, cy, r * 0.62f, r * 0.34f, 0, 360});
            break;
        case 7:
            // Two crossed bars in one group are filled in a single pass, so a translucent colour
            // does not double where they overlap.
            g.Add(RoundBox{cx, cy, r * 0.8f, r * 0.26f, r * 0.1f});
            g.Add(RoundBox{cx, cy, r * 0.26f, r * 0.8f, r * 0.1f});
            break;
        case 8:
            g = Heart(cx, cy + r * 0.05f, r * 0.9f);
            break;
        default:
            g.Add(RoundBox{cx, cy - r * 0.42f, r * 0.8f, r * 0.22f, r * 0.2f});
            g.Add(RoundBox{cx, cy + r * 0.42f, r * 0.8f, r * 0.22f, r * 0.2f});
            break;
    }
    return g;
}

// Gives the outline only; marks inside it come from ItemDetail and must be kept in line with the
// fractions used here.
Group ItemShape(int id, float cx, float cy, float s) {
    Group g;
    switch (id) {
        case 101:
            g.Add(Polygon{{{cx - s * 0.9f, cy - s * 0.35f},
                           {cx - s * 0.45f, cy - s * 0.8f},
                           {cx + s * 0.45f, cy - s * 0.8f},
                           {cx + s * 0.9f, cy - s * 0.35f},
                           {cx, cy + s * 0.88f}}});
            break;
        case 102:
            // The growth adds to the star's radius, 0.86s + 0.08s = 0.94s, so both count when
            // fitting it into a raster.
            g.Add(Grow<Polygon>{Polygon{StarPoints(cx, cy + s * 0.06f, s * 0.86f, s * 0.42f, 5)},
                                s * 0.08f});
            break;
        case 103:
            g = Heart(cx, cy + s * 0.05f, s * 0.9f);
            break;
        case 104:
            g.Add(Circle{cx, cy - s * 0.42f, s * 0.38f});
            g.Add(Circle{cx - s * 0.42f, cy + s * 0.02f, s * 0.38f});
            g.Add(Circle{cx + s * 0.42f, cy + s * 0.02f, s * 0.38f});
            g.Add(Segment{cx, cy, cx + s * 0.25f, cy + s * 0.85f, s * 0.16f});
            break;
        case 105:
            g.Add(Polygon{{{cx, cy - s * 0.92f},
                           {cx + s * 0.6f, cy - s * 0.35f},
                           {cx + s * 0.6f, cy + s * 0.35f},
                           {cx, cy + s * 0.92f},
                           {cx - s * 0.6f, cy + s * 0.35f},
                           {cx - s * 0.6f, cy - s * 0.35f}}});
            break;
        case 106:
            g.Add(Circle{cx, cy, s * 0.85f});
            break;
        case 107:
            // The cut-out circle sits up and to the right, about 0.52s from the centre. It passes
            // the centre by only 0.16s on the far side, which leaves a crescent about 0.69s thick
            // at the lower left.
            g.Add(Subtract<Circle, Circle>{{cx, cy, s * 0.85f},
                                           {cx + s * 0.42f, cy - s * 0.3f, s * 0.68f}});
            break;
        case 108:
            g.Add(Circle{cx - s * 0.4f, cy + s * 0.38f, s * 0.42f});
            g.Add(Circle{cx + s * 0.42f, cy + s * 0.3f, s * 0.42f});
            // Both stems end at the same point, so the two cherries read as one pair.
            g.Add(Segment{cx - s * 0.35f, cy + s * 0.1f, cx + s * 0.05f, cy - s * 0.8f, s * 0.1f});
            g.Add(Segment{cx + s * 0.4f, cy + s * 0.0f, cx + s * 0.05f, cy - s * 0.8f, s * 0.1f});
            break;
        case 109:
            // At the triangle's base, 0.26s above the circle's centre, the circle is sqrt(0.6² -
            // 0.26²) = 0.54s wide to each side. That is the half width of the base, so the outline
            // runs on without a step.
            g.Add(Circle{cx, cy + s * 0.28f, s * 0.6f});
            g.Add(Polygon{{{cx, cy - s * 0.92f},
                           {cx + s * 0.54f, cy + s * 0.02f},
                           {cx - s * 0.54f, cy + s * 0.02f}}});
            break;
        default:
            for (int i = 0; i < 5; ++i) {
                // Petals stand 72 degrees apart, and -90 puts the first one straight up. Centres
                // 0.5s out with radius 0.38s overlap their neighbours but leave a small hole in
                // the middle.
                float a = (-90 + i * 72) * Mathf::Deg2Rad;
                g.Add(Circle{cx + std::cos(a) * s * 0.5f, cy + std::sin(a) * s * 0.5f, s * 0.38f});
            }
            break;
    }
    return g;
}

// Ids count from 1, and the id in each piece's name is the one given to the palette.
void AddBlockArt(ArtList& out) {
    for (int id = 1; id <= kBlockColours; ++id) {
        Raster r(kBlockPixels, kBlockPixels);
        Color base = BlockColour(id);
        TileStyle style;
        style.radius = 17;
        style.bevel = 9;
        DrawBevelTile(r, {3, 3, kBlockPixels - 3.0f, kBlockPixels - 3.0f}, base, style);
        // Embossed emblem: a lit lower edge under a recessed shape.
        float c = kBlockPixels / 2.0f;
        // The light copy lies 2 pixels lower and the dark one is painted over it, so mainly a thin
        // lit edge shows below the emblem. Swapping the two fills would lose the recessed look.
        r.Fill(BlockEmblem(id, c, c + 2, 17), Lighten(base, 0.35f).WithAlpha(0.55f));
        r.Fill(BlockEmblem(id, c, c, 17), Darken(base, 0.2f).WithAlpha(0.5f));
        out.push_back(MakePiece(fmt::format("block_{0}", id), std::move(r)));
    }
    // Smaller tiles with their own radius and bevel in pixels; 10 and 5 suit a 64 pixel raster.
    for (int id = 1; id <= kColourBoxes; ++id) {
        Raster r(64, 64);
        TileStyle style;
        style.radius = 10;
        style.bevel = 5;
        DrawBevelTile(r, {2, 2, 62, 62}, ColourBoxColour(id), style);
        out.push_back(MakePiece(fmt::format("colorbox_{0}", id), std::move(r)));
    }
}

void AddItemArt(ArtList& out) {
    for (int id = kFirstItemId; id <= kLastItemId; ++id) {
        // The item is smaller on the tile, 0.66 against 0.84 for the bare one, so that it stays
        // clear of the bevelled rim.
        out.push_back(
            MakePiece(fmt::format("item_{0}", id), ItemRaster(id, kBlockPixels, 0.66f, true)));
        out.push_back(MakePiece(fmt::format("item_{0}_s", id), ItemRaster(id, 80, 0.84f, false)));
    }
}

}  // namespace engine::art
