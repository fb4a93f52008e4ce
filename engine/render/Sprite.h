#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A named picture: a region of an atlas page. Border is the nine-slice inset in pixels
// (left, bottom, right, top); zero means the picture stretches as a whole.
struct Sprite {
    std::string name;
    int page = -1;  // atlas page index, -1 when the sprite has no pixels (headless)
    Rect pixels;    // region on the page, in pixels
    Vector2 size;   // natural size in canvas units
    float border[4] = {0, 0, 0, 0};
};

// Every sprite of the run, looked up by name. The procedural art fills it at start-up.
class SpriteRegistry {
public:
    static const Sprite* Find(std::string_view name);
    // Adds or replaces a sprite; the returned pointer stays valid for the run.
    static const Sprite* Add(Sprite sprite);
    static std::vector<std::string> Names();
    // Moves on with every Add: a replaced sprite changes what holders of its pointer draw.
    static uint64_t Version() { return version_; }
    static void ResetStatics();

private:
    static inline uint64_t version_ = 0;
};

}  // namespace engine
