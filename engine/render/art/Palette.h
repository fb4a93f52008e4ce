#pragma once

#include "engine/core/Math.h"

namespace engine::art {

// Block colours by colour id (1..kBlockColours): hues spread round the wheel and lightness
// staggered, so neighbours differ in brightness as well as hue.
inline constexpr int kBlockColours = 9;
Color BlockColour(int id);

// Colour-box colours of the picture puzzles (1..kColourBoxes).
inline constexpr int kColourBoxes = 16;
Color ColourBoxColour(int id);

// The interface's own colours.
namespace ui {
inline constexpr Color kBoardDark = Color::FromRgb(0x1F2A5C);
inline constexpr Color kCellSlot = Color::FromRgb(0x16204A);
inline constexpr Color kPanel = Color::FromRgb(0xFFF7EA);
inline constexpr Color kPanelRim = Color::FromRgb(0xE9C89A);
inline constexpr Color kInk = Color::FromRgb(0x3A2E5C);
inline constexpr Color kGold = Color::FromRgb(0xFFC53A);
inline constexpr Color kGreen = Color::FromRgb(0x53C650);
inline constexpr Color kBlue = Color::FromRgb(0x3A9CF0);
inline constexpr Color kYellow = Color::FromRgb(0xFFBE2E);
inline constexpr Color kRed = Color::FromRgb(0xF2545B);
}  // namespace ui

}  // namespace engine::art
