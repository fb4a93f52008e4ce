/*
 * Builds the end-of-game score dialog on a panel root when its prefab is made: the shared
 * end-score layout first, then a best-score line beside a trophy and a row of four round buttons.
 * Each control is stored on the dialog component as it is created, and the builder ends by handing
 * those references to a check.
 */
#include "src/scenes/UIGameOverTemplate.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/screens/UIGameOver.h"

namespace Tile::Scenes {

void RegisterUIGameOverTemplate() {
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("UIGameOver", [](engine::GameObject& root) {
            auto* dialog = root.AddComponent<UI::UIGameOver>();
            engine::GameObject* body = BuildEndScoreLayout(root, *dialog, "Game Over");
            AddPicture(*body, "imgBest", "icon_trophy", {80, 80}, {-90, 110});
            dialog->txtBestScore =
                AddTextAt(*body, "txtBestScore", "0", 64, kScreenInk, {300, 90}, {60, 110});
            // The four buttons share this height and stand 200 apart around the centre, at x =
            // -300, -100, 100 and 300.
            constexpr float kRow = -535;
            dialog->btnHome =
                AddRoundButton(*body, "btnHome", "btn_yellow", "icon_home", 130, {-300, kRow});
            dialog->btnRankingList = AddRoundButton(*body, "btnRankingList", "btn_blue",
                                                    "icon_trophy", 130, {-100, kRow});
            dialog->btnGiveStar =
                AddRoundButton(*body, "btnGiveStar", "btn_yellow", "icon_star", 130, {100, kRow});
            dialog->btnShare =
                AddRoundButton(*body, "btnShare", "btn_blue", "icon_share", 130, {300, kRow});
            // The names are plain text, so renaming a field or adding a control means editing this
            // list too.
            engine::Check::Refs("UIGameOver",
                                {{"UIGameOver.txtBestScore", dialog->txtBestScore},
                                 {"UIGameOver.btnHome", dialog->btnHome},
                                 {"UIGameOver.btnRankingList", dialog->btnRankingList},
                                 {"UIGameOver.btnGiveStar", dialog->btnGiveStar},
                                 {"UIGameOver.btnShare", dialog->btnShare}});
        }));
}

}  // namespace Tile::Scenes
