#pragma once

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

// Effects, white unless noted so the game can tint them: "particle" (soft dot), "sparkle"
// (four-point star), "clear_effect" (a beam across one row of the board; columns turn it by
// 90 degrees), "light_flash" (a block-sized glow for landing blocks), "board_pattern" (the
// stripes laid over the full board), and "no_room" (the red no-room banner).
void AddEffectArt(ArtList& out);

}  // namespace engine::art
