#include "engine/render/art/IconArt.h"

#include "engine/render/art/Glyph.h"
#include "engine/render/art/Palette.h"

namespace engine::art {

namespace {

constexpr float C = kIconPixels / 2.0f;
constexpr float S = kIconPixels / 112.0f;  // design units: the icons are drawn on a 112 grid

Group Gear() {
    Group g;
    Group body;
    for (int i = 0; i < 8; ++i) {
        float a = i * 45 * Mathf::Deg2Rad;
        body.Add(Segment{C, C, C + std::cos(a) * 38 * S, C + std::sin(a) * 38 * S, 17 * S});
    }
    body.Add(Circle{C, C, 30 * S});
    g.Add(Subtract<Group, Circle>{body, {C, C, 12 * S}});
    return g;
}

Group Undo() {
    Group g;
    g.Add(Arc{C + 4 * S, C + 6 * S, 26 * S, 13 * S, -90, 150});
    g.Add(Segment{C + 4 * S, C - 20 * S, C - 16 * S, C - 20 * S, 13 * S});
    g.Add(Polygon{{{C - 36 * S, C - 20 * S}, {C - 14 * S, C - 40 * S}, {C - 14 * S, C}}});
    return g;
}

Group Plus() {
    Group g;
    g.Add(RoundBox{C, C, 36 * S, 10 * S, 6 * S});
    g.Add(RoundBox{C, C, 10 * S, 36 * S, 6 * S});
    return g;
}

Group Home() {
    Group g;
    Polygon roof{{{C, C - 40 * S}, {C + 44 * S, C - 2 * S}, {C - 44 * S, C - 2 * S}}};
    g.Add(Grow<Polygon>{roof, 3 * S});
    RoundBox body{C, C + 16 * S, 28 * S, 24 * S, 5 * S};
    g.Add(Subtract<RoundBox, RoundBox>{body, {C, C + 28 * S, 9 * S, 14 * S, 4 * S}});
    return g;
}

Group Replay() {
    Group g;
    g.Add(Arc{C, C + 3 * S, 30 * S, 13 * S, -40, 230});
    float a = -40 * Mathf::Deg2Rad;
    float ex = C + std::cos(a) * 30 * S, ey = C + 3 * S + std::sin(a) * 30 * S;
    g.Add(Polygon{
        {{ex - 18 * S, ey - 10 * S}, {ex + 20 * S, ey - 18 * S}, {ex + 10 * S, ey + 18 * S}}});
    return g;
}

Group Close() {
    Group g;
    g.Add(Segment{C - 28 * S, C - 28 * S, C + 28 * S, C + 28 * S, 18 * S});
    g.Add(Segment{C + 28 * S, C - 28 * S, C - 28 * S, C + 28 * S, 18 * S});
    return g;
}

Group Music() {
    Group g;
    g.Add(Circle{C - 22 * S, C + 26 * S, 14 * S});
    g.Add(Circle{C + 26 * S, C + 18 * S, 14 * S});
    g.Add(Segment{C - 10 * S, C + 24 * S, C - 10 * S, C - 30 * S, 8 * S});
    g.Add(Segment{C + 38 * S, C + 16 * S, C + 38 * S, C - 38 * S, 8 * S});
    g.Add(Polygon{{{C - 14 * S, C - 36 * S},
                   {C + 42 * S, C - 46 * S},
                   {C + 42 * S, C - 28 * S},
                   {C - 14 * S, C - 18 * S}}});
    return g;
}

Group Sound() {
    Group g;
    g.Add(Grow<Polygon>{Polygon{{{C - 40 * S, C - 14 * S},
                                 {C - 22 * S, C - 14 * S},
                                 {C + 2 * S, C - 36 * S},
                                 {C + 2 * S, C + 36 * S},
                                 {C - 22 * S, C + 14 * S},
                                 {C - 40 * S, C + 14 * S}}},
                        3 * S});
    g.Add(Arc{C + 2 * S, C, 20 * S, 8 * S, -45, 45});
    g.Add(Arc{C + 2 * S, C, 36 * S, 8 * S, -50, 50});
    return g;
}

Group Video() {
    Group g;
    g.Add(RoundBox{C - 10 * S, C, 32 * S, 26 * S, 9 * S});
    g.Add(Grow<Polygon>{Polygon{{{C + 22 * S, C - 6 * S},
                                 {C + 44 * S, C - 22 * S},
                                 {C + 44 * S, C + 22 * S},
                                 {C + 22 * S, C + 6 * S}}},
                        3 * S});
    return g;
}

Group VideoPlay() {
    Group g;
    g.Add(Polygon{{{C - 18 * S, C - 13 * S}, {C + 4 * S, C}, {C - 18 * S, C + 13 * S}}});
    return g;
}

Group TrophyCup() {
    Group g;
    Group bowl;
    bowl.Add(
        Intersect<Circle, RoundBox>{{C, C - 22 * S, 30 * S}, {C, C - 4 * S, 32 * S, 18 * S, 0}});
    bowl.Add(RoundBox{C, C - 32 * S, 30 * S, 12 * S, 3 * S});
    g.Add(bowl);
    g.Add(Arc{C - 30 * S, C - 24 * S, 12 * S, 7 * S, 90, 270});
    g.Add(Arc{C + 30 * S, C - 24 * S, 12 * S, 7 * S, -90, 90});
    g.Add(RoundBox{C, C + 14 * S, 7 * S, 12 * S, 2 * S});
    g.Add(RoundBox{C, C + 32 * S, 24 * S, 8 * S, 4 * S});
    return g;
}

Group LockBody() {
    Group g;
    g.Add(Subtract<RoundBox, Group>{{C, C + 14 * S, 34 * S, 28 * S, 8 * S}, [] {
                                        Group hole;
                                        hole.Add(Circle{C, C + 8 * S, 8 * S});
                                        hole.Add(Segment{C, C + 10 * S, C, C + 26 * S, 7 * S});
                                        return hole;
                                    }()});
    return g;
}

Group LockShackle() {
    Group g;
    g.Add(Arc{C, C - 16 * S, 22 * S, 10 * S, 180, 360});
    g.Add(Segment{C - 22 * S, C - 16 * S, C - 22 * S, C - 4 * S, 10 * S});
    g.Add(Segment{C + 22 * S, C - 16 * S, C + 22 * S, C - 4 * S, 10 * S});
    return g;
}

Group Share() {
    Group g;
    Vector2 a{C + 26 * S, C - 28 * S}, b{C - 26 * S, C}, c{C + 26 * S, C + 28 * S};
    g.Add(Segment{a.x, a.y, b.x, b.y, 9 * S});
    g.Add(Segment{c.x, c.y, b.x, b.y, 9 * S});
    g.Add(Circle{a.x, a.y, 15 * S});
    g.Add(Circle{b.x, b.y, 15 * S});
    g.Add(Circle{c.x, c.y, 15 * S});
    return g;
}

Group Star() {
    Group g;
    g.Add(Grow<Polygon>{Polygon{StarPoints(C, C + 4 * S, 42 * S, 19 * S, 5)}, 5 * S});
    return g;
}

Group Hand() {
    Group g;
    // Index finger pointing up, the other fingers curled on the palm, the thumb to the left.
    g.Add(Segment{C - 2 * S, C - 38 * S, C - 2 * S, C + 4 * S, 17 * S});
    g.Add(Segment{C + 15 * S, C - 4 * S, C + 15 * S, C + 8 * S, 16 * S});
    g.Add(Segment{C + 30 * S, C + 0 * S, C + 30 * S, C + 12 * S, 15 * S});
    g.Add(Segment{C - 22 * S, C + 2 * S, C - 12 * S, C + 22 * S, 15 * S});
    g.Add(RoundBox{C + 10 * S, C + 24 * S, 24 * S, 20 * S, 12 * S});
    g.Add(RoundBox{C + 10 * S, C + 44 * S, 18 * S, 8 * S, 3 * S});
    return g;
}

void Add(ArtList& out, const char* name, const Group& shape, const GlyphStyle& style) {
    Raster r(kIconPixels, kIconPixels);
    DrawGlyph(r, shape, style);
    out.push_back(MakePiece(name, std::move(r)));
}

GlyphStyle GoldStyle() {
    GlyphStyle s = GemStyle(ui::kGold, 3.5f * S);
    s.top = Color::FromRgb(0xFFF08A);
    s.bottom = Color::FromRgb(0xFFA81E);
    s.outlineColor = Color::FromRgb(0xB8650A);
    return s;
}

}  // namespace

void AddIconArt(ArtList& out) {
    GlyphStyle icon = IconStyle();
    Add(out, "icon_settings", Gear(), icon);
    Add(out, "icon_undo", Undo(), icon);
    Add(out, "icon_plus", Plus(), icon);
    Add(out, "icon_home", Home(), icon);
    Add(out, "icon_replay", Replay(), icon);
    Add(out, "icon_close", Close(), icon);
    Add(out, "icon_music", Music(), icon);
    Add(out, "icon_sound", Sound(), icon);
    {
        Raster r(kIconPixels, kIconPixels);
        DrawGlyph(r, Video(), icon);
        r.Fill(VideoPlay(), Color::FromRgb(0x3A9CF0));
        out.push_back(MakePiece("icon_video", std::move(r)));
    }
    Add(out, "icon_trophy", TrophyCup(), GoldStyle());
    {
        Raster r(kIconPixels, kIconPixels);
        GlyphStyle steel = GemStyle(Color::FromRgb(0xA9B4C8), 3.5f * S);
        DrawGlyph(r, LockShackle(), steel);
        DrawGlyph(r, LockBody(), GoldStyle());
        out.push_back(MakePiece("icon_lock", std::move(r)));
    }
    Add(out, "icon_share", Share(), icon);
    Add(out, "icon_star", Star(), GoldStyle());
    GlyphStyle hand = IconStyle();
    hand.outline = 5 * S;
    hand.outlineColor = Color::FromRgb(0x2B2448);
    Add(out, "icon_hand", Hand(), hand);
}

}  // namespace engine::art
