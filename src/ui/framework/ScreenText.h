#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace UIFrame {

// How the log writes screen facts: an orientation by its name ("LandscapeLeft") and a
// rectangle as "(x:0.00, y:0.00, width:1080.00, height:2160.00)".
std::string OrientationName(engine::ScreenOrientation orientation);
std::string RectText(const engine::Rect& rect);

}  // namespace UIFrame
