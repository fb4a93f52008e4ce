/*
 * Turns screen orientations and rectangles into fixed text for logging, without keeping any state.
 */
#include "src/ui/framework/ScreenText.h"

#include <fmt/format.h>

namespace UIFrame {

std::string OrientationName(engine::ScreenOrientation orientation) {
    switch (orientation) {
        case engine::ScreenOrientation::Portrait:
            return "Portrait";
        case engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case engine::ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    // Reached only by a value outside the listed names, such as one cast from an integer.
    return "Unknown";
}

std::string RectText(const engine::Rect& rect) {
    // Each number is rounded to two decimals, so a width of 1080 reads "1080.00".
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y,
                       rect.width, rect.height);
}

}  // namespace UIFrame
