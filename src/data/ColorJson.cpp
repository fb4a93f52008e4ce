/*
 * Converts colours between hex text and float channels from 0 to 1, two hex digits per channel.
 */
#include "src/data/ColorJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Tile {

namespace {
float Channel(std::string_view hex, size_t at) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
    // from_chars stops at the first non-hex character, so "1G" parses as 1 and only the end check
    // refuses it.
    if (ec != std::errc{} || end != hex.data() + at + 2) {
        throw std::invalid_argument("bad colour \"" + std::string(hex) + "\"");
    }
    return static_cast<float>(value) / 255.0f;
}
unsigned Byte(float channel) {
    // Clamping keeps the result within two hex digits; 0.5 becomes 127.5, which rounds to 128 and
    // prints as 80.
    return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

engine::Color ColorFromHex(std::string_view text) {
    // The length check comes first so that Channel never reads past the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw std::invalid_argument("bad colour \"" + std::string(text) + "\"");
    }
    return {Channel(text, 1), Channel(text, 3), Channel(text, 5),
            text.size() == 9 ? Channel(text, 7) : 1.0f};
}

std::string ColorToHex(engine::Color c) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

}  // namespace Tile
