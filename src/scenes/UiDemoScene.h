#pragma once

#include "src/ui/framework/UIDialogNormal.h"
#include "src/ui/framework/UIFullPanel.h"

namespace Tile::Scenes {

// The demo's own panels.
class DemoHome : public UIFrame::UIFullPanel {};
class DemoGallery : public UIFrame::UIFullPanel {};
class DemoDialog : public UIFrame::UIDialogNormal {};

inline constexpr const char* kUiDemoScene = "UiDemo";

// Registers the scene "UiDemo": a home screen, a gallery screen stacked over it and a dialog
// with its pop-in, to look at the panel framework in the window.
void RegisterUiDemoScene();

}  // namespace Tile::Scenes
