#include "src/scenes/UIBestScoreTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/screens/UIBestScore.h"

namespace Tile::Scenes {

void RegisterUIBestScoreTemplate() {
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("UIBestScore", [](engine::GameObject& root) {
            auto* dialog = root.AddComponent<UI::UIBestScore>();
            engine::GameObject* body = BuildEndScoreLayout(root, *dialog, "New Best!");
            AddPicture(*body, "imgShine", "light_flash", {420, 420}, {0, 90});
            AddPicture(*body, "imgCrown", "icon_trophy", {200, 200}, {0, 90});
        }));
}

}  // namespace Tile::Scenes
