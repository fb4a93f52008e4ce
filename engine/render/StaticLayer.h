#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/Renderer.h"

namespace engine {

// The bottom of the frame that has stopped changing, kept drawn in a texture of its own. A
// changed region is then that texture's pixels copied back plus only the commands above it,
// instead of every command that reaches there: with a software rasteriser each layer of pixels
// costs CPU, and during a drag only the held shape moves over a still board. This decides which
// commands the layer holds and where it must be drawn again; the backend does the drawing.
//
// Commands stay in the layer while they change once in a while (a score, a landed cell: the
// layer is drawn again where the screen is); commands that change on two frames close together
// (a drag, an animation) leave it, and the layer takes them back once they have been still for
// kCalmFrames.
class StaticLayer {
public:
    static constexpr int kCalmFrames = 30;

    // What the backend does to the layer this frame, before drawing the screen's regions.
    struct Work {
        bool clear = false;  // the layer is drawn anew: cleared, then list[0, split) on it
        // Otherwise these regions are cleared and drawn with list[0, keep), then
        // list[keep, split) is drawn onto the whole layer. (A frame that changes the layer
        // never also grows it: the change keeps the calm index at or below it.)
        std::vector<Rect> redraw;
        size_t keep = 0;
        size_t split = 0;
        bool empty() const { return !clear && redraw.empty() && keep == split; }
    };

    // previous and current are the last frame's list and this one's, dirty and changed what
    // DirtyRegions::Compute found between them; full when the screen is drawn whole (a first
    // frame, lost pixels, a new layer texture): the layer starts empty.
    Work Plan(const DrawList& previous, const DrawList& current, const std::vector<Rect>& dirty,
              DirtyRegions::Span changed, bool full, Vector2 screen, const TextMeasure& measure);

    // Commands of the current list held by the layer (0: the layer is not used).
    size_t split() const { return split_; }

private:
    void Reset();

    size_t split_ = 0;
    uint32_t recent_ = 0;  // a bit per recent frame, newest lowest: the layer changed
    // The lowest index changed in each of the last kCalmFrames frames (the list's size when
    // nothing did), oldest first from next_. Indices below the smallest of them moved in none.
    std::array<size_t, kCalmFrames> lowest_{};
    size_t next_ = 0;
};

}  // namespace engine
