#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The clock of draw-list builds. An object that changes what or where it draws records the
// current epoch (GameObject::MarkRedraw); a build reads a mark of its own epoch as "changed
// since the last list" and then moves the epoch on, so marks expire without a pass to clear
// them.
class DrawMarks {
public:
    static uint64_t Epoch() { return epoch_; }
    // True when anything was marked since the last build.
    static bool Any() { return any_; }
    static void Touch() { any_ = true; }
    // A list was built: later marks belong to the next one.
    static void NextEpoch() {
        ++epoch_;
        any_ = false;
    }

    static void ResetStatics();

private:
    static inline uint64_t epoch_ = 1;
    static inline bool any_ = true;
};

// Where an object's drawing (its own commands and its subtree's) sat in the last draw list and
// what the tree above gave it, so the next build can copy an unchanged subtree instead of
// walking it. Only the render walk writes it.
struct DrawSlice {
    // First command, counted from the parent's first command (from the list's start for a
    // root canvas), and the number of commands.
    uint32_t offset = 0;
    uint32_t count = 0;
    float alpha = 0;  // group alpha from above
    Rect clip;        // clip from above, when clipped
    bool clipped = false;
    bool valid = false;          // describes the object's place in its parent's last drawing
    bool childrenDrawn = false;  // the children's slices were written with this one
    uint64_t rootEpoch = 0;      // build in which a root canvas last drew at the top level
};

}  // namespace engine
