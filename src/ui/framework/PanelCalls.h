#pragma once

#include <string>

namespace UIFrame {
class UIPanel;
}

namespace Tile {

// Shows catalogue panels by class name, for callers that sit below the screens' types.
class PanelCalls {
public:
    // The panel of that class, created from the catalogue when needed; null (logged) when the
    // scene has no panel manager or the catalogue does not know the class.
    static UIFrame::UIPanel* Load(const std::string& className);
    static void Show(const std::string& className, float delay = 0);
};

}  // namespace Tile
