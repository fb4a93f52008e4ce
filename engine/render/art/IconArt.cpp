/*
 * Builds each interface icon as a Group, paints it with DrawGlyph and appends it to the list under
 * its name. Coordinates are offsets from the raster's centre C in design units scaled by S, with y
 * growing downwards, so an icon follows a change of kIconPixels. Most icons are one shape in one
 * style; the camera and the padlock need several paints on one raster, because a glyph has a
 * single style. Parts are made to overlap so that they merge without seams.
 */
#include "engine/render/art/IconArt.h"

#include "engine/render/art/Glyph.h"
#include "engine/render/art/Palette.h"

namespace engine::art {

namespace {

constexpr float C = kIconPixels / 2.0f;
// The raster's edges lie 56 units from C; outline and shadow must fit within that as well.
constexpr float S = kIconPixels / 112.0f;  // design units: the icons are drawn on a 112 grid

// A rectangle of half size (hw, hh) turned by `degrees` about (cx, cy).
Polygon TurnedBox(float cx, float cy, float hw, float hh, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
    // Plain rotation of an offset from the centre. As y points down, positive degrees turn
    // clockwise on screen.
    auto at = [&](float x, float y) { return Vector2{cx + x * c - y * n, cy + x * n + y * c}; };
    return Polygon{{at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)}};
}

Group Gear() {
    Group body;
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f;
        float r = a * Mathf::Deg2Rad;
        // The same angle places the tooth and turns it, so each one points outwards. With the
        // growth it reaches from 24.5 to 43.5 units, and its inner part is buried in the disc of
        // 33.
        body.Add(Grow<Polygon>{
            TurnedBox(C + std::cos(r) * 34 * S, C + std::sin(r) * 34 * S, 7 * S, 7.5f * S, a),
            2.5f * S});
    }
    body.Add(Circle{C, C, 33 * S});
    Group g;
    // The hole is cut from the finished body, so it stays transparent and shows the button behind.
    g.Add(Subtract<Group, Circle>{body, {C, C, 13 * S}});
    return g;
}

// A triangular arrowhead at the end of an arc at `degrees`, pointing along the turn
// (clockwise on screen when clockwise is set).
Polygon ArcArrow(float cx, float cy, float r, float degrees, bool clockwise) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 radial{std::cos(a), std::sin(a)};
    // The tangent is the radius turned by 90 degrees. At 0 degrees the radius is (1, 0) and
    // clockwise gives (0, 1), which is down on screen.
    Vector2 along = clockwise ? Vector2{-radial.y, radial.x} : Vector2{radial.y, -radial.x};
    Vector2 end{cx + radial.x * r, cy + radial.y * r};
    Vector2 tip = end + along * (22 * S);
    // The base is set back 4 units into the arc's stroke, so no gap opens between the two.
    Vector2 back = end - along * (4 * S);
    return Polygon{{tip, back + radial * (20 * S), back - radial * (20 * S)}};
}

Group Undo() {
    Group g;
    // Starting at -90 degrees puts the arc's end at its top, 6 - 26 = -20 units from C, where the
    // straight part begins. The arrowhead is centred on that same height.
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
    // The roof's base at -2 overlaps the body, whose top is at 16 - 24 = -8.
    g.Add(Grow<Polygon>{roof, 3 * S});
    RoundBox body{C, C + 16 * S, 28 * S, 24 * S, 5 * S};
    // The door reaches down to 42 units, past the body's bottom at 40, so it is open below instead
    // of leaving a sill.
    g.Add(Subtract<RoundBox, RoundBox>{body, {C, C + 28 * S, 9 * S, 14 * S, 4 * S}});
    return g;
}

Group Replay() {
    Group g;
    g.Add(Arc{C, C + 2 * S, 30 * S, 13 * S, -20, 235});
    // The arrow takes the arc's centre, radius and end angle; change them together or the head
    // leaves the stroke.
    g.Add(Grow<Polygon>{ArcArrow(C, C + 2 * S, 30 * S, 235, true), 2 * S});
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
    // Each stem stands just inside the right edge of its note head: -10 against an edge at -8, and
    // 38 against 40.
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
    // Both waves are centred on the wide end of the speaker and open to the right, where 0 degrees
    // points.
    g.Add(Arc{C + 2 * S, C, 20 * S, 8 * S, -45, 45});
    g.Add(Arc{C + 2 * S, C, 36 * S, 8 * S, -50, 50});
    return g;
}

Group Video() {
    Group g;
    g.Add(RoundBox{C - 10 * S, C, 32 * S, 26 * S, 9 * S});
    // The lens starts on the body's right edge, -10 + 32 = 22 units, and the growth of 3 pushes it
    // into the body.
    g.Add(Grow<Polygon>{Polygon{{{C + 22 * S, C - 6 * S},
                                 {C + 44 * S, C - 22 * S},
                                 {C + 44 * S, C + 22 * S},
                                 {C + 22 * S, C + 6 * S}}},
                        3 * S});
    return g;
}

Group VideoPlay() {
    Group g;
    // Kept apart from Video() because it is filled in another colour on top of the finished glyph.
    g.Add(Polygon{{{C - 18 * S, C - 13 * S}, {C + 4 * S, C}, {C - 18 * S, C + 13 * S}}});
    return g;
}

Group TrophyCup() {
    Group g;
    Group bowl;
    // The box starts at the circle's centre height, so only the lower half of the circle remains
    // as the bowl; the rim box added next overlaps it by 2 units.
    bowl.Add(
        Intersect<Circle, RoundBox>{{C, C - 22 * S, 30 * S}, {C, C - 4 * S, 32 * S, 18 * S, 0}});
    bowl.Add(RoundBox{C, C - 32 * S, 30 * S, 12 * S, 3 * S});
    g.Add(bowl);
    // 90 to 270 degrees is the left half of a circle and -90 to 90 the right half, so the handles
    // bulge outwards.
    g.Add(Arc{C - 30 * S, C - 24 * S, 12 * S, 7 * S, 90, 270});
    g.Add(Arc{C + 30 * S, C - 24 * S, 12 * S, 7 * S, -90, 90});
    g.Add(RoundBox{C, C + 14 * S, 7 * S, 12 * S, 2 * S});
    g.Add(RoundBox{C, C + 32 * S, 24 * S, 8 * S, 4 * S});
    return g;
}

Group LockBody() {
    Group g;
    // The keyhole is a group made on the spot, as both of its parts have to be cut from the body
    // at once.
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
    // 180 to 360 degrees is the upper half, since y points down. Its ends are where the two legs
    // begin.
    g.Add(Arc{C, C - 16 * S, 22 * S, 10 * S, 180, 360});
    g.Add(Segment{C - 22 * S, C - 16 * S, C - 22 * S, C - 4 * S, 10 * S});
    g.Add(Segment{C + 22 * S, C - 16 * S, C + 22 * S, C - 4 * S, 10 * S});
    return g;
}

Group Share() {
    Group g;
    // The left node b is the end shared by both lines, and the circles are centred on the line
    // ends.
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
    // Radius 42 plus a growth of 5 gives 47 units, which leaves room for the outline within 56.
    g.Add(Grow<Polygon>{Polygon{StarPoints(C, C + 4 * S, 42 * S, 19 * S, 5)}, 5 * S});
    return g;
}

Group Hand() {
    Group g;
    // Index finger pointing up, the other fingers curled on the palm, the thumb to the left.
    const float y = C - 6 * S;
    g.Add(Segment{C - 4 * S, y - 36 * S, C - 4 * S, y + 4 * S, 16 * S});
    g.Add(Segment{C + 12 * S, y - 4 * S, C + 12 * S, y + 8 * S, 15 * S});
    g.Add(Segment{C + 26 * S, y + 0 * S, C + 26 * S, y + 12 * S, 14 * S});
    g.Add(Segment{C - 24 * S, y + 4 * S, C - 13 * S, y + 22 * S, 14 * S});
    // The palm spans 5 to 43 units below y and the cuff 37 to 51, while the fingers reach down
    // into the palm, so all merge into one outline.
    g.Add(RoundBox{C + 7 * S, y + 24 * S, 23 * S, 19 * S, 11 * S});
    g.Add(RoundBox{C + 7 * S, y + 44 * S, 16 * S, 7 * S, 3 * S});
    return g;
}

void Add(ArtList& out, const char* name, const Group& shape, const GlyphStyle& style) {
    Raster r(kIconPixels, kIconPixels);
    DrawGlyph(r, shape, style);
    out.push_back(MakePiece(name, std::move(r)));
}

GlyphStyle GoldStyle() {
    // All three colours are replaced below, so what remains from GemStyle is the outline width and
    // the default shadow and highlight.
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
        // Painted after the glyph, whose gradient would otherwise cover it.
        r.Fill(VideoPlay(), Color::FromRgb(0x3A9CF0));
        out.push_back(MakePiece("icon_video", std::move(r)));
    }
    Add(out, "icon_trophy", TrophyCup(), GoldStyle());
    {
        Raster r(kIconPixels, kIconPixels);
        GlyphStyle steel = GemStyle(Color::FromRgb(0xA9B4C8), 3.5f * S);
        // The shackle goes first: its legs run down to -4 units, and the body, whose top is at
        // -14, then hides their ends.
        DrawGlyph(r, LockShackle(), steel);
        DrawGlyph(r, LockBody(), GoldStyle());
        out.push_back(MakePiece("icon_lock", std::move(r)));
    }
    Add(out, "icon_share", Share(), icon);
    Add(out, "icon_star", Star(), GoldStyle());
    GlyphStyle hand = IconStyle();
    // The other white icons have no outline; this one gets a dark one that separates it from
    // whatever it points at.
    hand.outline = 5 * S;
    hand.outlineColor = Color::FromRgb(0x2B2448);
    Add(out, "icon_hand", Hand(), hand);
}

}  // namespace engine::art
