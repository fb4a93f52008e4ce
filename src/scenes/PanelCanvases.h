#pragma once

namespace UIFrame {
class UISystem;
}

namespace Tile::Scenes {

// The screen canvas (order 0), the dialog canvas above it (order 10) and the panel manager
// that shows panels on them: every scene with panels starts this way.
UIFrame::UISystem* BuildPanelCanvases();

}  // namespace Tile::Scenes
