/*
 * Builds the revive dialog as a prefab and registers it under the name "DlgRevive". The builder
 * adds the dialog component to the root, hangs the text, clock and buttons below the body that
 * BuildDialogLook returns, and stores pointers to the parts in the dialog's own fields. The
 * reference check runs last, because it reads the fields that the steps before it fill.
 */
#include "src/scenes/DlgReviveTemplate.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/ScreensLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/screens/DlgRevive.h"

namespace Tile::Scenes {

void RegisterDlgReviveTemplate() {
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DlgRevive", [](engine::GameObject& root) {
            auto* dialog = root.AddComponent<UI::DlgRevive>();
            engine::GameObject* body = BuildDialogLook(root, *dialog, "Continue?", {900, 1120});
            AddTextAt(*body, "txtInfo", "No room left!\nWatch a video to get new shapes.", 44,
                      kScreenInk, {780, 140}, {0, 300});

            auto* clock = engine::GameObject::Create("clock", body);
            // The clock's pictures, number and animator all hang on this object, so their offsets
            // count from its centre, 20 above the middle of the body.
            clock->transform().SetFixed({0.5f, 0.5f}, {320, 320}, {0, 20});
            // The same tile as the timer, so the spent wedge has the tile's own rounded outline.
            AddPicture(*clock, "imgClockBack", "panel", {300, 300}, {0, 0},
                       engine::Color(0, 0, 0, 0.18f))
                ->SetPreserveAspect(false);
            dialog->imgClockTimer = AddPicture(*clock, "imgClockTimer", "panel", {300, 300}, {0, 0},
                                               engine::Color::FromRgb(0x6CCB5F));
            // Without aspect keeping, the tile fills the whole 300 x 300 box just as imgClockBack
            // does, so the two outlines coincide.
            dialog->imgClockTimer->SetPreserveAspect(false);
            // A filled image draws only the share set by its fill amount. With Radial360 that
            // share is a wedge around the centre, and the dark back shows through the rest.
            dialog->imgClockTimer->SetType(engine::Image::Type::Filled);
            dialog->imgClockTimer->SetFillMethod(engine::Image::FillMethod::Radial360);
            dialog->txtClockNumber = AddTextAt(*clock, "txtClockNumber", "5", 170,
                                               engine::Color::white(), {300, 220}, {0, 0});
            dialog->txtClockNumber->SetOutline(kScreenInk, 6);
            dialog->timerAnimator = clock->AddComponent<engine::Animator>();
            AddPulseClip(*dialog->timerAnimator, "Play", 1.15f);

            dialog->btnContinue = AddIconButton(*body, "btnContinue", "Revive", "btn_green",
                                                "icon_video", {600, 180}, {0, -300});
            dialog->btnClose =
                AddRoundButton(*body, "btnClose", "btn_red", "icon_close", 110, {390, 500});
            engine::Check::Refs("DlgRevive", {{"DlgRevive.imgClockTimer", dialog->imgClockTimer},
                                              {"DlgRevive.txtClockNumber", dialog->txtClockNumber},
                                              {"DlgRevive.timerAnimator", dialog->timerAnimator},
                                              {"DlgRevive.btnContinue", dialog->btnContinue},
                                              {"DlgRevive.btnClose", dialog->btnClose}});
        }));
}

}  // namespace Tile::Scenes
