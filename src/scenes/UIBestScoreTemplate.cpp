/*
 * Registers a builder that puts a UIBestScore on the root, passes it to BuildEndScoreLayout for
 * the shared end screen and adds a trophy picture to the body that comes back.
 */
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
            AddPicture(*body, "imgCrown", "icon_trophy", {160, 160}, {0, 55});
        }));
}

}  // namespace Tile::Scenes
