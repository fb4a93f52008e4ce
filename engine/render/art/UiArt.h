#pragma once

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

// Interface pictures: "btn_green", "btn_blue", "btn_yellow", "btn_red", "panel", "mask",
// "board_bg", "cell_bg", the puzzle frames "cell_0".."cell_15", the background "bg_game", the
// progress bar "bar_track" and "bar_fill", and the white "circle" and "ring" for tinting.
// Buttons, panels and the board carry nine-slice borders.
void AddUiArt(ArtList& out);

}  // namespace engine::art
