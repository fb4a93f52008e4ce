#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// What changed on screen between two frames' draw lists, so a backend that keeps the last
// frame can redraw only those parts. Commands are compared slot by slot; a changed command
// dirties where it was and where it is now (inside the clips around it).
class DirtyRegions {
public:
    static constexpr int kMaxRects = 4;

    // Where two lists differ: current[head, current.size() - tail) replaced
    // previous[head, previous.size() - tail). Lists of one length may also differ in between
    // only at some indices; head == current.size() when nothing changed.
    struct Span {
        size_t head = 0;
        size_t tail = 0;
    };

    // Screen-pixel rectangles (y up) to redraw, at most kMaxRects, grown by a pixel of margin
    // for filtering and clamped to the screen. Empty when nothing changed; the whole screen
    // for a first frame (no previous list) or when full is set. Lists of different lengths
    // dirty what lies between their common head and tail.
    static std::vector<Rect> Compute(const DrawList& previous, const DrawList& current,
                                     Vector2 screen, const TextMeasure& measure, bool full = false,
                                     Span* changed = nullptr);
    // Where list[first, last) puts pixels (inside the clips around each command), in at most
    // kMaxRects rectangles grown and clamped as Compute's are.
    static std::vector<Rect> Cover(const DrawList& list, size_t first, size_t last, Vector2 screen,
                                   const TextMeasure& measure);

    // Where a command can put pixels: the bounding box of its rotated rectangle, and for text
    // of its measured block (text may overflow its rectangle), outline included.
    static Rect Bounds(const DrawCommand& cmd, const TextMeasure& measure);
    static bool Same(const DrawCommand& a, const DrawCommand& b);
    static bool Overlaps(const Rect& a, const Rect& b);
    static Rect Intersect(const Rect& a, const Rect& b);
    static Rect Union(const Rect& a, const Rect& b);
};

// Where a text block of `size` pixels sits inside the command's rectangle: offset from the
// rectangle's bottom-left (y up), by the alignment, on whole pixels.
Vector2 TextBlockOffset(const DrawCommand& cmd, Vector2 size);

}  // namespace engine
