#include "engine/render/art/UiArt.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/art/BevelTile.h"
#include "engine/render/art/Palette.h"
#include "engine/render/art/Shapes.h"

namespace engine::art {

namespace {

void SetBorder(ArtPiece& piece, float all) {
    for (float& b : piece.border) b = all;
}

// A chunky button: a dark lip below a glossy face.
ArtPiece Button(const char* name, Color base) {
    constexpr int W = 200, H = 112, R = 40, Lip = 10;
    Raster r(W, H);
    DrawSoftShadow(r, {2, 8, W - 2.0f, H - 0.0f}, R, 6, 0.3f);
    // The lip spans y 6 to 106 and the face 5 to 95, so the face hides the lip's top and leaves a
    // dark strip 11 pixels high below it.
    RoundBox lip{W / 2.0f, H / 2.0f, W / 2.0f - 4, H / 2.0f - 6, R};
    r.Fill(lip, Darken(base, 0.35f));
    RoundBox face{W / 2.0f, H / 2.0f - Lip / 2.0f - 1, W / 2.0f - 4, H / 2.0f - 6 - Lip / 2.0f, R};
    float top = face.cy - face.hh, span = 2 * face.hh;
    r.Fill(face, [&](float, float y) {
        float t = std::clamp((y - top) / span, 0.0f, 1.0f);
        return Color::Lerp(Lighten(base, 0.28f), Darken(base, 0.04f), t);
    });
    // Cutting away a copy that is 3 pixels smaller and 2 lower leaves a light edge 5 pixels thick
    // at the top, 3 at the sides and 1 at the bottom, as if lit from above.
    r.Fill(Subtract<RoundBox, RoundBox>{face,
                                        {face.cx, face.cy + 2, face.hw - 3, face.hh - 3, R - 3.0f}},
           Lighten(base, 0.5f).WithAlpha(0.7f));
    RoundBox gloss{face.cx, top + span * 0.27f, face.hw - 18, span * 0.2f, span * 0.2f};
    r.Fill(gloss, Color{1, 1, 1, 0.32f});
    ArtPiece p = MakePiece(name, std::move(r));
    // The rounded corners end 44 pixels from the sides and at most 46 from the top or bottom, so a
    // border of 48 holds them whole. Raise it if R or the margins grow.
    SetBorder(p, 48);
    return p;
}

ArtPiece Panel() {
    constexpr int W = 200, H = 200, R = 44;
    Raster r(W, H);
    DrawSoftShadow(r, {4, 10, W - 4.0f, H - 0.0f}, R, 12, 0.35f);
    RoundBox rim{W / 2.0f, H / 2.0f - 3, W / 2.0f - 8, H / 2.0f - 9, R};
    r.Fill(rim, ui::kPanelRim);
    // The face sits higher than the rim: 2 pixels of rim show at the top, 6 at the sides and 8 at
    // the bottom, which gives the panel its thickness.
    RoundBox face{W / 2.0f, H / 2.0f - 6, W / 2.0f - 14, H / 2.0f - 14, R - 6.0f};
    float top = face.cy - face.hh;
    r.Fill(face, [&](float, float y) {
        float t = std::clamp((y - top) / (2 * face.hh), 0.0f, 1.0f);
        return Color::Lerp(Color::FromRgb(0xFFFDF7), ui::kPanel, t);
    });
    ArtPiece p = MakePiece("panel", std::move(r));
    // The deepest corner ends 56 pixels from the bottom edge, inside the border of 64.
    SetBorder(p, 64);
    return p;
}

ArtPiece BoardBackground() {
    constexpr int W = 200, H = 200, R = 36;
    Raster r(W, H);
    DrawSoftShadow(r, {2, 8, W - 2.0f, H - 0.0f}, R, 10, 0.4f);
    RoundBox rim{W / 2.0f, H / 2.0f - 2, W / 2.0f - 6, H / 2.0f - 8, R};
    r.Fill(rim, [&](float, float y) {
        return Color::Lerp(Color::FromRgb(0x5062B8), Color::FromRgb(0x27347A), y / H);
    });
    // The face is 8 pixels inside the rim on every side and its radius is 8 smaller, so the
    // corners share a centre and the rim keeps an even width.
    RoundBox face{W / 2.0f, H / 2.0f - 2, W / 2.0f - 14, H / 2.0f - 16, R - 8.0f};
    r.Fill(face, ui::kBoardDark);
    ArtPiece p = MakePiece("board_bg", std::move(r));
    SetBorder(p, 56);
    return p;
}

ArtPiece CellSlot() {
    constexpr int N = 120;
    Raster r(N, N);
    RoundBox slot{N / 2.0f, N / 2.0f, N / 2.0f - 4, N / 2.0f - 4, 16};
    r.Fill(slot, Color::FromRgb(0x131B40));
    // Inner shadow along the top: the slot is sunk into the board.
    r.Fill(RoundBox{slot.cx, slot.cy + 4, slot.hw - 2, slot.hh - 4, 14}, Color::FromRgb(0x1B2656));
    // The slot minus a copy moved up 1.5 pixels leaves a thin sliver along the bottom edge, which
    // catches the light.
    r.Fill(Subtract<RoundBox, RoundBox>{slot, {slot.cx, slot.cy - 1.5f, slot.hw, slot.hh, 16}},
           Color{1, 1, 1, 0.08f});
    return MakePiece("cell_bg", std::move(r));
}

// A rectangle with one radius per corner: top-left, top-right, bottom-right, bottom-left.
struct CornerBox {
    float x0, y0, x1, y1;
    float r[4];
    // Picks the radius of the quadrant the point is in and measures a whole box with that radius.
    // Along the centre lines the distance does not depend on the radius, as long as no radius
    // exceeds half a side, so the quadrants join without a step.
    float operator()(float x, float y) const {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float rad = y < cy ? (x < cx ? r[0] : r[1]) : (x < cx ? r[3] : r[2]);
        RoundBox box{cx, cy, (x1 - x0) / 2, (y1 - y0) / 2, rad};
        return box(x, y);
    }
    Box bounds() const { return {x0, y0, x1, y1}; }
};

// Puzzle frame: the flag's bits (1 left, 2 top, 4 right, 8 bottom) are the sides on the
// picture's outline, drawn as a rim; corners where two rim sides meet are rounded.
ArtPiece PuzzleFrame(int flag) {
    constexpr int N = 64;
    constexpr float Rim = 5, Round = 14;
    Raster r(N, N);
    bool left = flag & 1, top = flag & 2, right = flag & 4, bottom = flag & 8;
    float over = 3;  // open sides run past the edge so no seam shows between cells
    CornerBox outer{left ? 1.0f : -over,
                    top ? 1.0f : -over,
                    right ? N - 1.0f : N + over,
                    bottom ? N - 1.0f : N + over,
                    {top && left ? Round : 0, top && right ? Round : 0, bottom && right ? Round : 0,
                     bottom && left ? Round : 0}};
    r.Fill(outer, Color::FromRgb(0xC9955B));
    CornerBox inner = outer;
    inner.x0 += left ? Rim : 0;
    inner.y0 += top ? Rim : 0;
    inner.x1 -= right ? Rim : 0;
    inner.y1 -= bottom ? Rim : 0;
    for (float& rad : inner.r) rad = rad > 0 ? rad - Rim * 0.6f : 0;
    r.Fill(inner, [&](float, float y) {
        return Color::Lerp(Color::FromRgb(0xFFF6E4), Color::FromRgb(0xF6E5C8), y / N);
    });
    // Sides inside the picture get a seam, half of the line two neighbours share: wide enough
    // to stay a visible pixel where a picture is drawn at a third of its size.
    constexpr float Seam = 2;
    const Color seam = Color::FromRgb(0xDDB98A);
    // Within the rims, so an outline side keeps its colour up to the corner.
    const float x0 = std::max(0.0f, inner.x0), x1 = std::min(float{N}, inner.x1);
    const float y0 = std::max(0.0f, inner.y0), y1 = std::min(float{N}, inner.y1);
    if (!left) r.Fill(CornerBox{0, y0, Seam, y1, {0, 0, 0, 0}}, seam);
    if (!top) r.Fill(CornerBox{x0, 0, x1, Seam, {0, 0, 0, 0}}, seam);
    if (!right) r.Fill(CornerBox{N - Seam, y0, N, y1, {0, 0, 0, 0}}, seam);
    if (!bottom) r.Fill(CornerBox{x0, N - Seam, x1, N, {0, 0, 0, 0}}, seam);
    return MakePiece(fmt::format("cell_{0}", flag), std::move(r));
}

ArtPiece Mask() {
    Raster r(8, 8);
    // The box reaches 2 pixels past each edge, so every pixel gets full coverage and the edges are
    // not softened.
    r.Fill(RoundBox{4, 4, 6, 6, 0}, Color{0.02f, 0.01f, 0.08f, 0.72f});
    ArtPiece p = MakePiece("mask", std::move(r));
    // One flat colour loses nothing when stretched, so 8 by 8 pixels are enough for this size.
    p.size = {1080, 2160};
    return p;
}

ArtPiece GameBackground() {
    constexpr int W = 36, H = 288;
    Raster r(W, H);
    r.Fill(RoundBox{W / 2.0f, H / 2.0f, W / 2.0f + 2, H / 2.0f + 2, 0}, [&](float x, float y) {
        // Two gradients share the middle colour, so they meet without a jump at half height. At y
        // 72, t is 0.25 and the colour is halfway through the first.
        float t = y / H;
        Color c = t < 0.5f ? Color::Lerp(Color::FromRgb(0x3B2D8F), Color::FromRgb(0x2E4BB0), t * 2)
                           : Color::Lerp(Color::FromRgb(0x2E4BB0), Color::FromRgb(0x2A8FC7),
                                         (t - 0.5f) * 2);
        // A faint vignette towards the sides.
        float side = std::abs(x - W / 2.0f) / (W / 2.0f);
        // Squaring keeps the middle clear: halfway to a side the colour darkens by 3 percent, at
        // the very edge by 12.
        return Darken(c, 0.12f * side * side);
    });
    ArtPiece p = MakePiece("bg_game", std::move(r));
    p.size = {1080, 2160};
    return p;
}

// Progress bars: a sunk track and a glossy fill, both nine-sliced pills.
ArtPiece Bar(const char* name, bool fill) {
    constexpr int W = 160, H = 48;
    Raster r(W, H);
    // The radius equals the half height, 22 pixels, which makes both ends half circles.
    RoundBox pill{W / 2.0f, H / 2.0f, W / 2.0f - 2, H / 2.0f - 2, H / 2.0f - 2};
    if (fill) {
        r.Fill(pill, [&](float, float y) {
            return Color::Lerp(Lighten(ui::kGreen, 0.3f), Darken(ui::kGreen, 0.15f), y / H);
        });
        r.Fill(RoundBox{pill.cx, H * 0.33f, pill.hw - 12, H * 0.12f, H * 0.12f},
               Color{1, 1, 1, 0.45f});
    } else {
        r.Fill(pill, Color::FromRgb(0x121A3E));
        // The copy moved down 3 pixels leaves a dark crescent under the top edge; the next fill,
        // moved up 1.5, leaves a light one along the bottom. Together they make the track look
        // sunk.
        r.Fill(Subtract<RoundBox, RoundBox>{pill, {pill.cx, pill.cy + 3, pill.hw, pill.hh, pill.r}},
               Color{0, 0, 0, 0.35f});
        r.Fill(
            Subtract<RoundBox, RoundBox>{pill, {pill.cx, pill.cy - 1.5f, pill.hw, pill.hh, pill.r}},
            Color{1, 1, 1, 0.12f});
    }
    ArtPiece p = MakePiece(name, std::move(r));
    // 24 takes in the 2 pixel margin and the 22 pixel round end. The other pair is one less, so
    // its two borders add up to 46 and do not use up all 48 pixels.
    p.border[0] = p.border[2] = H / 2.0f;
    p.border[1] = p.border[3] = H / 2.0f - 1;
    return p;
}

// White round shapes for tinting: a disc for round buttons and a ring for radial timers.
ArtPiece Round(const char* name, bool ring) {
    constexpr int N = 128;
    Raster r(N, N);
    // The ring covers distances 43 to 61 from the centre. Its span of 360 takes in every angle, so
    // Arc's round ends are not used.
    if (ring)
        r.Fill(Arc{N / 2.0f, N / 2.0f, N / 2.0f - 12, 18, 0, 360}, Color::white());
    else
        r.Fill(Circle{N / 2.0f, N / 2.0f, N / 2.0f - 2}, Color::white());
    return MakePiece(name, std::move(r));
}

}  // namespace

void AddUiArt(ArtList& out) {
    out.push_back(Bar("bar_track", false));
    out.push_back(Bar("bar_fill", true));
    out.push_back(Round("circle", false));
    out.push_back(Round("ring", true));
    out.push_back(Button("btn_green", ui::kGreen));
    out.push_back(Button("btn_blue", ui::kBlue));
    out.push_back(Button("btn_yellow", ui::kYellow));
    out.push_back(Button("btn_red", ui::kRed));
    out.push_back(Panel());
    out.push_back(Mask());
    out.push_back(BoardBackground());
    out.push_back(CellSlot());
    // Four side bits make 16 combinations, so every flag from 0 to 15 has its own picture.
    for (int flag = 0; flag < 16; ++flag) out.push_back(PuzzleFrame(flag));
    out.push_back(GameBackground());
}

}  // namespace engine::art
