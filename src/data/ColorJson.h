#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Tile {

// Colours in assets are "#RRGGBBAA" (or "#RRGGBB", opaque). Throws std::invalid_argument on
// anything else.
engine::Color ColorFromHex(std::string_view text);
std::string ColorToHex(engine::Color color);

}  // namespace Tile
