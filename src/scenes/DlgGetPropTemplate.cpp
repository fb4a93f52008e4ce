/*
 * Builds the widget tree of the DlgGetProp panel in code and registers it as a template with the
 * prefab registry. The builder adds the dialog component to the root, has the shared dialog look
 * create the box, then fills the box with pictures, text and buttons. Each part the dialog needs
 * is stored in one of its fields on the way, and the last step checks those references.
 */
#include "src/scenes/DlgGetPropTemplate.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/framework/UIDialogAnim.h"
#include "src/ui/screens/DlgGetProp.h"

namespace Tile::Scenes {

void RegisterDlgGetPropTemplate() {
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate("DlgGetProp", [](engine::GameObject&
                                                                                     root) {
        auto* dialog = root.AddComponent<UI::DlgGetProp>();
        // Must come before the mask lookup and the reference check: transDlg is not assigned in
        // this builder, yet it is checked below.
        engine::GameObject* body = BuildDialogLook(root, *dialog, "Undo", {860, 1000});
        // The dimming mask is the background the box animation fades in.
        dialog->imgBackground = root.GetComponent<UIFrame::UIDialogAnim>()->imgBlendMask;
        // A child of the root, not of the body, so moving or scaling the box leaves this point in
        // place.
        auto* restPos = engine::GameObject::Create("objShowPos", &root);
        restPos->transform().SetFixed({0.5f, 0.5f}, {10, 10});
        dialog->objShowPos = restPos;

        AddPicture(*body, "imgShine", "light_flash", {420, 420}, {0, 150});
        AddPicture(*body, "imgBadge", "btn_blue", {250, 250}, {0, 150})->SetPreserveAspect(false);
        // Shares its spot with the shine and the badge, so it is added after them; only this
        // picture is handed to the dialog.
        dialog->imgProp = AddPicture(*body, "imgProp", "icon_undo", {170, 170}, {0, 160});
        AddTextAt(*body, "txtInfo", "Take back your last move!", 44, kScreenInk, {760, 80},
                  {0, -30});
        dialog->btnGet = AddIconButton(*body, "btnGet", "Take 1", "btn_green", "icon_undo",
                                       {560, 160}, {0, -180});
        dialog->btnGetAd = AddIconButton(*body, "btnGetAd", "Get 2", "btn_blue", "icon_video",
                                         {560, 160}, {0, -370});
        // Overlaps both other buttons: its offset is 80 from btnGet and 110 from btnGetAd, less
        // than the height of 160, so it needs them hidden.
        dialog->btnGetAd2 = AddIconButton(*body, "btnGetAd2", "Get 1", "btn_blue", "icon_video",
                                          {560, 160}, {0, -260});
        dialog->btnClose =
            AddRoundButton(*body, "btnClose", "btn_red", "icon_close", 110, {370, 440});
        // Runs last, once every field is set; a new reference field needs its own entry here to be
        // checked.
        engine::Check::Refs("DlgGetProp", {{"DlgGetProp.imgBackground", dialog->imgBackground},
                                           {"DlgGetProp.transDlg", dialog->transDlg},
                                           {"DlgGetProp.objShowPos", dialog->objShowPos},
                                           {"DlgGetProp.imgProp", dialog->imgProp},
                                           {"DlgGetProp.btnGet", dialog->btnGet},
                                           {"DlgGetProp.btnGetAd", dialog->btnGetAd},
                                           {"DlgGetProp.btnGetAd2", dialog->btnGetAd2},
                                           {"DlgGetProp.btnClose", dialog->btnClose}});
    }));
}

}  // namespace Tile::Scenes
