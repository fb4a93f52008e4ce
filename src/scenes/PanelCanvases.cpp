/*
 * Creates both root canvases, then the UISystem that receives them; the caller gets the system
 * back with both canvas fields already filled in.
 */
#include "src/scenes/PanelCanvases.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/ui/framework/UISystem.h"

namespace Tile::Scenes {

UIFrame::UISystem* BuildPanelCanvases() {
    engine::Canvas* mainCanvas = engine::Canvas::CreateRoot("MainCanvas", 0);
    engine::Canvas* dlgCanvas = engine::Canvas::CreateRoot("DlgCanvas", 10);
    auto* system = engine::GameObject::Create("UISystem")->AddComponent<UIFrame::UISystem>();
    system->mainCanvas = mainCanvas;
    system->dlgCanvas = dlgCanvas;
    return system;
}

}  // namespace Tile::Scenes
