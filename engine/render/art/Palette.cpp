/*
 * Looks up fixed colours by a 1-based id, one table for blocks and one for colour boxes. An id
 * outside its table gives a neutral grey instead of reading past the array.
 */
#include "engine/render/art/Palette.h"

#include <array>

namespace engine::art {

namespace {
constexpr std::array<Color, kBlockColours> kBlocks = {
    Color::FromRgb(0xEF4B4B),  // 1 red
    Color::FromRgb(0xFF9A2E),  // 2 orange
    Color::FromRgb(0xFFD93B),  // 3 yellow
    Color::FromRgb(0x4CC95A),  // 4 green
    Color::FromRgb(0x2FD2D8),  // 5 cyan
    Color::FromRgb(0x3A78E8),  // 6 blue
    Color::FromRgb(0x8E5AE0),  // 7 violet
    Color::FromRgb(0xF76BB7),  // 8 pink
    Color::FromRgb(0x9A7356),  // 9 brown
};

// The first nine entries repeat kBlocks in the same order, so ids 1 to 9 give the same colour from
// either lookup.
constexpr std::array<Color, kColourBoxes> kBoxes = {
    Color::FromRgb(0xEF4B4B), Color::FromRgb(0xFF9A2E), Color::FromRgb(0xFFD93B),
    Color::FromRgb(0x4CC95A), Color::FromRgb(0x2FD2D8), Color::FromRgb(0x3A78E8),
    Color::FromRgb(0x8E5AE0), Color::FromRgb(0xF76BB7), Color::FromRgb(0x9A7356),
    Color::FromRgb(0xFFFFFF), Color::FromRgb(0x2B2B3A), Color::FromRgb(0xA8E063),
    Color::FromRgb(0x1F4FA8), Color::FromRgb(0xFFB8A0), Color::FromRgb(0x8A8FA8),
    Color::FromRgb(0xB5301F),
};
}  // namespace

// Id 1 reads entry 0 and id 9 reads entry 8; 0 and 10 both give the grey.
Color BlockColour(int id) {
    if (id < 1 || id > kBlockColours) return Color::FromRgb(0xB0B0B0);
    return kBlocks[id - 1];
}

Color ColourBoxColour(int id) {
    if (id < 1 || id > kColourBoxes) return Color::FromRgb(0xB0B0B0);
    return kBoxes[id - 1];
}

}  // namespace engine::art
