#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {

// What the window shows outside the game's frame (bars left and right of a wide window, above
// and below a tall one). A scene may hand in the colour of each window row, by its height in
// the frame: 0 at the frame's bottom, 1 at its top, beyond that outside the frame.
class Letterbox {
public:
    using RowColour = std::function<Color(float heightInFrame)>;

    static void SetRowColour(RowColour rowColour);
    static Color RowColourAt(float heightInFrame);
    // Whether the bars must be painted again since the last call.
    static bool TakeChanged();
    static void ResetStatics();

private:
    static inline RowColour _rowColour;
    static inline bool _changed = false;
};

}  // namespace engine
