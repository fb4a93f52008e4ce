#pragma once

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

// Interface pictures: "btn_green", "btn_blue", "btn_yellow", "btn_red", "panel", "mask",
// "board_bg", "cell_bg", the puzzle frames "cell_0".."cell_15" and the background "bg_game".
// Buttons, panels and the board carry nine-slice borders.
void AddUiArt(ArtList& out);

}  // namespace engine::art
