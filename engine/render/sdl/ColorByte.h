#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A colour channel of 0..1 as SDL's byte, rounded to the nearest.
inline uint8_t ColorByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace engine
