/*
 * Works out which parts of the screen need redrawing when one draw list follows another. Walk
 * gives each command its bounds, cut by the clips open at that point; Compute compares the two
 * lists and collects the old and the new bounds of what differs; Merge brings the result down to
 * kMaxRects rectangles. Cover uses the same steps for a range of a single list. Bounds may be
 * larger than what is drawn, which costs some extra drawing, but bounds that are too small would
 * leave stale pixels behind.
 */
#include "engine/render/DirtyRegions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMargin = 2;

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

float Area(const Rect& r) {
    return r.width * r.height;
}

// Joins rectangles until at most `limit` remain, always the pair whose union grows least.
void Merge(std::vector<Rect>& rects, size_t limit) {
    // This first stage ignores the limit and joins whatever overlaps. It starts over after each
    // join, because the larger rectangle may now reach one that was already passed.
    bool merged = true;
    while (merged && rects.size() > 1) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (DirtyRegions::Overlaps(rects[i], rects[j])) {
                    rects[i] = DirtyRegions::Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    while (rects.size() > limit) {
        size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The cost is the area the union adds. Two 10 x 10 squares with a gap of 10
                // between them have a union of 30 x 10, so joining them adds 300 - 200 = 100.
                float grow =
                    Area(DirtyRegions::Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (grow < best) best = grow, bi = i, bj = j;
            }
        }
        rects[bi] = DirtyRegions::Union(rects[bi], rects[bj]);
        // bj is greater than bi, so the erase does not move the union just stored.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // With the current size as its limit, the inner call runs the overlap stage alone and does
        // not recurse further.
        Merge(rects, rects.size());  // the union may now overlap others
    }
}

// Adds r, grown by the margin to whole pixels and clamped to whole, when anything of it shows.
void AddGrown(std::vector<Rect>& rects, const Rect& r, const Rect& whole) {
    // Tested before growing: a command that is clipped away entirely would otherwise turn into a
    // small patch made of margin. For a visible one, an x range of 10.3 to 20.6 becomes 8 to 23.
    if (Area(r) <= 0) return;
    Rect grown = Rect::MinMax(std::floor(r.xMin() - kMargin), std::floor(r.yMin() - kMargin),
                              std::ceil(r.xMax() + kMargin), std::ceil(r.yMax() + kMargin));
    Rect visible = DirtyRegions::Intersect(grown, whole);
    if (Area(visible) > 0) rects.push_back(visible);
}

// Walks a list keeping its clip stack; calls f(index, visible bounds) for every drawing
// command and for every clip change (with the clip's rectangle).
template <class F>
void Walk(const DrawList& list, Vector2 screen, const TextMeasure& measure, F&& f) {
    std::vector<Rect> clips{Rect{0, 0, screen.x, screen.y}};
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& cmd = list[i];
        switch (cmd.kind) {
            case DrawKind::PushClip:
                // Cut by the enclosing clip, so a nested clip can narrow the visible area but not
                // widen it. Reporting the clip itself makes a moved clip mark its whole area,
                // including commands under it that did not change.
                f(i, DirtyRegions::Intersect(cmd.rect, clips.back()));
                clips.push_back(DirtyRegions::Intersect(cmd.rect, clips.back()));
                break;
            case DrawKind::PopClip:
                // Reported before the pop, so the command gets the rectangle it closes.
                f(i, clips.back());
                // The screen's own entry stays at the bottom, so clips.back() remains valid even
                // after an unmatched pop.
                if (clips.size() > 1) clips.pop_back();
                break;
            default:
                f(i, DirtyRegions::Intersect(DirtyRegions::Bounds(cmd, measure), clips.back()));
                break;
        }
    }
}
}  // namespace

// Places a text block of the given size inside the command's rectangle. The alignment's number is
// split into a column and a row: 4 is column 1, row 1, so a 60 x 20 block in a 100 x 40 rectangle
// goes to (20, 10). Row 0 lies at the high-y edge and row 2 at y 0. A block wider than its
// rectangle gets a negative offset unless it is in column 0.
Vector2 TextBlockOffset(const DrawCommand& cmd, Vector2 size) {
    int col = static_cast<int>(cmd.alignment) % 3, row = static_cast<int>(cmd.alignment) / 3;
    float x = col == 0 ? 0 : col == 1 ? (cmd.rect.width - size.x) / 2 : cmd.rect.width - size.x;
    float y = row == 0 ? cmd.rect.height - size.y : row == 1 ? (cmd.rect.height - size.y) / 2 : 0;
    return {std::round(x), std::round(y)};
}

bool DirtyRegions::Overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that share just an edge do not overlap and Merge's
    // first stage leaves them apart.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect DirtyRegions::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a zero size instead of a negative one. Sides of -5 and -4
    // would multiply to an area of 20 and pass for visible.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect DirtyRegions::Union(const Rect& a, const Rect& b) {
    // An empty rectangle is ignored, so its position cannot stretch the union.
    if (Area(a) <= 0) return b;
    if (Area(b) <= 0) return a;
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                        std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

Rect DirtyRegions::Bounds(const DrawCommand& cmd, const TextMeasure& measure) {
    Rect box = cmd.rect;
    if (cmd.kind == DrawKind::Text) {
        Vector2 size = measure.Measure(cmd.text, cmd.fontSize, cmd.bold);
        size.y = std::max(size.y, measure.LineHeight(cmd.fontSize));
        // With an outline of 2 and a font size of 40 this is 4 + 10 = 14 on each side.
        float pad = cmd.outlineWidth * 2 + cmd.fontSize * 0.25f;  // outline and glyph overhang
        Vector2 at = TextBlockOffset(cmd, size);
        // Text can spill out of its rectangle, so the box covers both the rectangle and the padded
        // block.
        box = Union(box, Rect{cmd.rect.x + at.x - pad, cmd.rect.y + at.y - pad, size.x + 2 * pad,
                              size.y + 2 * pad});
    }
    if (cmd.rotation != 0) {
        DrawCommand turned = cmd;
        turned.rect = box;
        auto c = turned.Corners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vector2& p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
            y1 = std::max(y1, p.y);
        // Text rotates about its own rectangle's centre, not the grown box's.
        Vector2 shift = cmd.rect.center() - box.center();
        float r = cmd.rotation * Mathf::Deg2Rad;
        // Turning about another centre differs by a plain shift: the offset between the centres
        // minus that offset rotated. For an offset of (10, 0) and 90 degrees it is (10, -10). A
        // quad's box is its own rectangle, so nothing moves.
        Vector2 moved{shift.x - (shift.x * std::cos(r) - shift.y * std::sin(r)),
                      shift.y - (shift.x * std::sin(r) + shift.y * std::cos(r))};
        box = Rect::MinMax(x0 + moved.x, y0 + moved.y, x1 + moved.x, y1 + moved.y);
    }
    return box;
}

bool DirtyRegions::Same(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || !(a.rect == b.rect) || a.rotation != b.rotation ||
        !SameColor(a.color, b.color))
        return false;
    // Only the fields that matter to the kind are compared. A new field that changes how a command
    // looks must be added here, or a change in it goes unnoticed and the old picture stays.
    switch (a.kind) {
        case DrawKind::Quad:
            return a.sprite == b.sprite && a.texture == b.texture && a.source == b.source &&
                   a.mode == b.mode && a.borderScale == b.borderScale &&
                   a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin &&
                   a.fillClockwise == b.fillClockwise;
        case DrawKind::Text:
            return a.text == b.text && a.fontSize == b.fontSize && a.alignment == b.alignment &&
                   a.bold == b.bold && a.lineSpacing == b.lineSpacing && a.gradient == b.gradient &&
                   SameColor(a.gradientTop, b.gradientTop) &&
                   SameColor(a.gradientBottom, b.gradientBottom) &&
                   a.outlineWidth == b.outlineWidth && SameColor(a.outlineColor, b.outlineColor);
        default:
            return true;
    }
}

std::vector<Rect> DirtyRegions::Compute(const DrawList& previous, const DrawList& current,
                                        Vector2 screen, const TextMeasure& measure, bool full,
                                        Span* changed) {
    const Rect whole{0, 0, screen.x, screen.y};
    if (changed) *changed = {};
    // With nothing to compare, the whole screen is dirty and changed keeps its default value.
    if (full || previous.empty()) return {whole};
    std::vector<Rect> before(previous.size()), after(current.size());
    Walk(previous, screen, measure, [&](size_t i, Rect r) { before[i] = r; });
    Walk(current, screen, measure, [&](size_t i, Rect r) { after[i] = r; });
    std::vector<Rect> dirty;
    const auto add = [&](const Rect& r) { AddGrown(dirty, r, whole); };
    Span span;
    if (previous.size() == current.size()) {
        span.head = current.size();
        for (size_t i = 0; i < current.size(); ++i) {
            if (Same(previous[i], current[i])) continue;
            // head ends as the index of the first change and tail as the number of commands after
            // the last one: with 10 commands and changes at 3 and 6, both are 3.
            span.head = std::min(span.head, i);
            span.tail = current.size() - 1 - i;
            // The old place has to be cleared and the new one drawn; for a command that moved
            // these differ.
            add(before[i]);
            add(after[i]);
        }
        // Nothing changed: head already counts the whole list, so tail must not count any of it
        // again.
        if (span.head == current.size()) span.tail = 0;
    } else {
        // Commands came or went (a drag's preview, a highlight): the lists agree on a head and
        // a tail, and everything between, in either list, is dirty. A tail command counts as
        // unchanged only where it is also seen the same, so one under a clip that came or went
        // falls into the middle.
        const size_t shorter = std::min(previous.size(), current.size());
        size_t head = 0;
        while (head < shorter && Same(previous[head], current[head])) ++head;
        size_t tail = 0;
        // The bound keeps a command from counting in both head and tail. For A B followed by A B
        // B, head is 2 and tail stays 0, which leaves the added B in the middle.
        while (tail < shorter - head) {
            const size_t p = previous.size() - 1 - tail, c = current.size() - 1 - tail;
            if (!Same(previous[p], current[c]) || !(before[p] == after[c])) break;
            ++tail;
        }
        for (size_t i = head; i < previous.size() - tail; ++i) add(before[i]);
        for (size_t i = head; i < current.size() - tail; ++i) add(after[i]);
        span = {head, tail};
    }
    if (changed) *changed = span;
    Merge(dirty, kMaxRects);
    return dirty;
}

std::vector<Rect> DirtyRegions::Cover(const DrawList& list, size_t first, size_t last,
                                      Vector2 screen, const TextMeasure& measure) {
    const Rect whole{0, 0, screen.x, screen.y};
    std::vector<Rect> cover;
    // The walk covers the whole list, not just first up to last (exclusive), because clips opened
    // before the range still cut the commands in it. The clip commands themselves draw nothing and
    // are left out.
    Walk(list, screen, measure, [&](size_t i, Rect r) {
        if (i >= first && i < last && list[i].kind != DrawKind::PushClip &&
            list[i].kind != DrawKind::PopClip)
            AddGrown(cover, r, whole);
    });
    Merge(cover, kMaxRects);
    return cover;
}

}  // namespace engine
