/*
 * Paints the app icon into a square raster and adds a 256-pixel copy to the art list. Layers go
 * down back to front: the gradient background, then nine cells over it, each a translucent empty
 * slot or a bevelled block. Proportions follow the size, while the small insets stay fixed in
 * pixels.
 */
#include "engine/render/art/AppIcon.h"

#include "engine/render/art/BevelTile.h"
#include "engine/render/art/Palette.h"
#include "engine/render/art/Shapes.h"

namespace engine::art {

namespace {
constexpr int kAppIconPixels = 256;
constexpr int kGrid = 3;
}  // namespace

Raster DrawAppIcon(int size) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const float half = s / 2;
    // A vertical night gradient inside a rounded square.
    const Color top = Color::FromRgb(0x4A5FC1);
    const Color bottom = Color::FromRgb(0x1B1F4B);
    r.Fill(RoundBox{half, half, half - 1, half - 1, s * 0.22f},
           [&](float, float y) { return Color::Lerp(top, bottom, y / s); });
    // A 3 x 3 board: empty slots, and a T of blocks in three colours.
    const float cell = s * 0.24f;
    // Centres the board: at size 256 a cell is 61.44 pixels and the origin 35.84, the same margin
    // on both sides.
    const float origin = half - cell * kGrid / 2;
    // Row 0 is the top one, as y grows downwards; 0 marks an empty slot, other numbers go to
    // BlockColour.
    const int colour[kGrid][kGrid] = {{2, 2, 2}, {0, 5, 0}, {0, 8, 0}};
    TileStyle style;
    style.radius = cell * 0.16f;
    style.bevel = cell * 0.08f;
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            const Box box{origin + x * cell + 2, origin + y * cell + 2, origin + (x + 1) * cell - 2,
                          origin + (y + 1) * cell - 2};
            if (colour[y][x] == 0) {
                r.Fill(RoundBox{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, (box.x1 - box.x0) / 2,
                                (box.y1 - box.y0) / 2, style.radius},
                       ui::kCellSlot.WithAlpha(0.8f));
            } else {
                DrawBevelTile(r, box, BlockColour(colour[y][x]), style);
            }
        }
    }
    return r;
}

void AddAppIconArt(ArtList& out) {
    out.push_back(MakePiece("app_icon", DrawAppIcon(kAppIconPixels)));
}

}  // namespace engine::art
