#pragma once

#include "engine/render/art/ArtPiece.h"

namespace engine::art {

// The app's icon: a rounded night-blue tile holding a T of four bevelled blocks over a few
// empty board slots. Drawn at any size; the window, the desktop entry and the loading screen
// ("app_icon") use it.
Raster DrawAppIcon(int size);
void AddAppIconArt(ArtList& out);

}  // namespace engine::art
