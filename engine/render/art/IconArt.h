#pragma once

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

inline constexpr int kIconPixels = 112;

// "icon_<name>" for settings, undo, plus, home, replay, close, music, sound, video, trophy,
// lock, share, star and hand. Button icons are white so a tint can colour them; the trophy,
// star and lock carry their own colours; the hand has a dark outline to read on any board.
void AddIconArt(ArtList& out);

}  // namespace engine::art
