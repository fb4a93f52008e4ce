/*
 * Builds each effect in its own small Raster from a few overlapping fills and appends them in a
 * fixed order. Soft glows come from a large softness passed to Fill, crisp parts from fills laid
 * over them. Some pieces set a size larger than their pixels after MakePiece, so they are shown
 * enlarged.
 */
#include "engine/render/art/EffectArt.h"

#include "engine/render/art/Glyph.h"
#include "engine/render/art/Palette.h"
#include "engine/render/art/Shapes.h"

namespace engine::art {

namespace {

// A point with no extent: Fill's soft edge turns it into a radial glow.
struct Point {
    float x, y;
    float operator()(float px, float py) const { return std::hypot(px - x, py - y); }
    Box bounds() const { return {x, y, x, y}; }
};

ArtPiece Particle() {
    Raster r(64, 64);
    // A wide faint glow first, then a small brighter core on the same centre.
    r.Fill(Grow<Point>{{32, 32}, 15}, Color{1, 1, 1, 0.85f}, 30);
    r.Fill(Circle{32, 32, 7}, Color{1, 1, 1, 0.9f}, 6);
    return MakePiece("particle", std::move(r));
}

Group SparkleShape(float cx, float cy, float r) {
    Group g;
    // The inner radius of 0.22 of the outer one makes the rays thin: 30 gives 6.6.
    g.Add(Polygon{StarPoints(cx, cy, r, r * 0.22f, 4)});
    return g;
}

ArtPiece Sparkle() {
    Raster r(64, 64);
    r.Fill(Grow<Point>{{32, 32}, 9}, Color{1, 1, 1, 0.5f}, 18);
    r.Fill(SparkleShape(32, 32, 30), Color::white());
    return MakePiece("sparkle", std::move(r));
}

// Pixels are half the canvas size: a glow loses nothing at that scale.
ArtPiece ClearEffect() {
    constexpr int W = 480, H = 80;
    Raster r(W, H);
    auto fade = [&](float x) {
        // Distance to the nearer end over 60 pixels: 0 at the ends, 0.5 at x = 30, and 1 from x =
        // 60 to x = 420.
        float edge = std::min(x, W - x) / 60.0f;
        return std::clamp(edge, 0.0f, 1.0f);
    };
    Segment beam{30, H / 2.0f, W - 30.0f, H / 2.0f, 0};
    // The glow needs the same fade as the core below, or it would be cut off at the raster's ends.
    r.Fill(
        Grow<Segment>{beam, 20},
        [&](float x, float) {
            return Color{1, 1, 1, 0.6f * fade(x)};
        },
        40);
    r.Fill(
        Segment{20, H / 2.0f, W - 20.0f, H / 2.0f, 10},
        [&](float x, float) {
            return Color{1, 1, 1, fade(x)};
        },
        6);
    const float spots[][3] = {
        {70, 22, 11}, {150, 58, 8}, {235, 18, 13}, {310, 60, 9}, {400, 26, 11}};
    for (auto& s : spots) r.Fill(SparkleShape(s[0], s[1], s[2]), Color{1, 1, 1, 0.95f});
    ArtPiece p = MakePiece("clear_effect", std::move(r));
    // Twice the raster in both directions; the two must keep the same proportions or the sparkles
    // would be stretched.
    p.size = {960, 160};
    return p;
}

ArtPiece LightFlash() {
    constexpr int N = 120;
    Raster r(N, N);
    // A soft halo, then a slightly larger box with a much sharper edge that gives the flash its
    // outline.
    r.Fill(RoundBox{N / 2.0f, N / 2.0f, 40, 40, 18}, Color{1, 1, 1, 0.9f}, 30);
    r.Fill(RoundBox{N / 2.0f, N / 2.0f, 46, 46, 16}, Color{1, 1, 1, 0.5f}, 4);
    return MakePiece("light_flash", std::move(r));
}

ArtPiece BoardPattern() {
    constexpr int N = 240;
    Raster r(N, N);
    // Diagonal stripes inside the board's rounded rectangle.
    struct Stripes {
        float operator()(float x, float y) const {
            // The value repeats every 40 along x + y and is negative, thus inside, for u between
            // 12 and 28. A stripe therefore takes 16 of each 40: u = 20 gives -8, u = 0 gives 12.
            float u = std::fmod(x + y, 40.0f);
            return std::abs(u - 20) - 8;
        }
        // The stripes have no end of their own, so the whole raster serves as their bounds and the
        // board shape cuts them off.
        Box bounds() const { return {0, 0, N, N}; }
    };
    RoundBox board{N / 2.0f, N / 2.0f, N / 2.0f - 2, N / 2.0f - 2, 10};
    r.Fill(Intersect<RoundBox, Stripes>{board, {}}, Color{1, 1, 1, 0.22f});
    // The board minus a box 4 pixels smaller on each side leaves a frame, painted over the stripe
    // ends.
    r.Fill(Subtract<RoundBox, RoundBox>{board, {N / 2.0f, N / 2.0f, N / 2.0f - 6, N / 2.0f - 6, 6}},
           Color{1, 1, 1, 0.5f});
    ArtPiece p = MakePiece("board_pattern", std::move(r));
    p.size = {960, 960};
    return p;
}

ArtPiece NoRoom() {
    constexpr int W = 560, H = 128;
    Raster r(W, H);
    // The lip covers y 16 to 120 and the face below covers 12 to 112, so 8 pixels of darker red
    // stay visible as a lower edge. Corner radii equal to the half height make the ends round.
    RoundBox lip{W / 2.0f, H / 2.0f + 4, W / 2.0f - 6, H / 2.0f - 12, H / 2.0f - 12};
    r.Fill(Offset<RoundBox>{lip, 0, 4}, Color{0.05f, 0, 0.1f, 0.3f}, 8);
    r.Fill(lip, Darken(ui::kRed, 0.35f));
    RoundBox face{W / 2.0f, H / 2.0f - 2, W / 2.0f - 6, H / 2.0f - 14, H / 2.0f - 14};
    r.Fill(face, [&](float, float y) {
        float t = std::clamp((y - (face.cy - face.hh)) / (2 * face.hh), 0.0f, 1.0f);
        return Color::Lerp(Lighten(ui::kRed, 0.25f), Darken(ui::kRed, 0.05f), t);
    });
    r.Fill(
        RoundBox{face.cx, face.cy - face.hh * 0.5f, face.hw - 30, face.hh * 0.36f, face.hh * 0.36f},
        Color{1, 1, 1, 0.25f});
    // A "blocked" sign at the left; the game writes its words to the right of it.
    float cx = 70, cy = H / 2.0f - 2;
    Group sign;
    sign.Add(Arc{cx, cy, 26, 9, 0, 360});
    // The slash ends sqrt(18² + 18²) = 25.5 from the centre, close to the ring's radius of 26, so
    // it joins the ring.
    sign.Add(Segment{cx - 18, cy - 18, cx + 18, cy + 18, 9});
    DrawGlyph(r, sign, IconStyle());
    ArtPiece p = MakePiece("no_room", std::move(r));
    return p;
}

}  // namespace

void AddEffectArt(ArtList& out) {
    out.push_back(Particle());
    out.push_back(Sparkle());
    out.push_back(ClearEffect());
    out.push_back(LightFlash());
    out.push_back(BoardPattern());
    out.push_back(NoRoom());
}

}  // namespace engine::art
