/*
 * Builds the loading scene in code and registers its builder with SceneManager under
 * kLoadingScene. The builder makes two root canvases, order 0 for the background, emblem, texts
 * and bar and order 10 for the privacy dialog, so the dialog lies on top. It then creates the
 * consent object and, last, the controller, which is handed the bar's fill image and the hidden
 * dialog. The controller's object stays inactive until both references are set, so it wakes with
 * them in place.
 */
#include "src/scenes/LoadingSceneLayout.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/SceneBackground.h"
#include "src/scenes/ScreensLook.h"
#include "src/scenes/SettingsDialogTemplates.h"
#include "src/toolkits/startup/GoogleUMP.h"
#include "src/ui/screens/LoadingScene.h"

namespace Tile::Scenes {

namespace {

constexpr engine::Vector2 kBarSize{780, 60};
constexpr float kBarY = -560;
// The bar starts a little filled, so the player sees it is a bar before it moves.
constexpr float kInitialFill = 0.08f;

engine::Image* BuildProgressBar(engine::GameObject& canvas) {
    auto* bar = engine::GameObject::Create("progress", &canvas);
    bar->transform().SetFixed({0.5f, 0.5f}, kBarSize, {0, kBarY});
    AddImage(*bar, "bar_track", engine::Color::white());
    auto* fillObject = engine::GameObject::Create("imgProgress", bar);
    // An inset of 6 on each side leaves a rim of the track visible: a full bar is 768 x 48 inside
    // the 780 x 60 track.
    fillObject->transform().SetStretch(6, 6, 6, 6);
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->SetSprite("bar_fill");
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Horizontal fill shows a share of the width, so 0.08 is about 61 of the 768 units.
    fill->SetFillAmount(kInitialFill);
    fill->SetRaycastTarget(false);
    // Centred at y -470, the caption's box ends at -510, 20 above the track's top edge at -530.
    engine::Text* caption = AddTextAt(canvas, "txtLoading", "Loading...", 48,
                                      engine::Color(1, 1, 1, 0.8f), {600, 80}, {0, kBarY + 90});
    caption->SetBold(false);
    return fill;
}

void BuildLoadingScene(engine::Scene&) {
    engine::Canvas* canvas = engine::Canvas::CreateRoot("MainCanvas", 0);
    engine::Canvas* dlgCanvas = engine::Canvas::CreateRoot("DlgCanvas", 10);
    BuildSceneBackground(canvas->gameObject());

    AddPicture(canvas->gameObject(), "imgLogo", "app_icon", {420, 420}, {0, 360});
    engine::Text* title =
        AddTextAt(canvas->gameObject(), "txtTitle", "Tilevo", 190, kScreenGold, {900, 240}, {0, 0});
    title->SetOutline(kScreenInk, 10);
    AddTextAt(canvas->gameObject(), "txtTagline", "Fit the blocks, clear the lines", 50,
              engine::Color(1, 1, 1, 0.85f), {900, 80}, {0, -150});
    engine::Image* progress = BuildProgressBar(canvas->gameObject());

    auto* ump = engine::GameObject::Create("[GoogleUMP]");
    ump->SetActive(false);
    ump->AddComponent<Vantor::Toolkits::GoogleUMP>();
    ump->SetActive(true);

    auto* controllerObject = engine::GameObject::Create("LoadingScene");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<LoadingScene>();
    controller->imgProgress = progress;
    // Passing false leaves the dialog inactive, so it stays hidden until something activates it.
    controller->dlgPrivacy = BuildDlgPrivacy(dlgCanvas->gameObject(), false);
    engine::Check::Refs(kLoadingScene, {{"LoadingScene.imgProgress", controller->imgProgress},
                                        {"LoadingScene.dlgPrivacy", controller->dlgPrivacy}});
    controllerObject->SetActive(true);
}

}  // namespace

void RegisterLoadingScene() {
    engine::SceneManager::Register(kLoadingScene, BuildLoadingScene);
}

}  // namespace Tile::Scenes
