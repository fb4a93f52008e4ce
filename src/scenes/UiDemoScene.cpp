/*
 * Sets up a small scene for trying out the panel framework by hand. The home screen is built
 * straight onto the main canvas, while the gallery and the dialog are registered as prefabs and
 * opened by type through UISystem when a button is clicked. The scene builder registers templates
 * first, then makes the canvases, adds the demo panels to the UI config and builds the home screen
 * last, since it needs the main canvas as its parent.
 */
#include "src/scenes/UiDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/scenes/CatalogueTemplates.h"
#include "src/scenes/PanelCanvases.h"
#include "src/scenes/PanelLook.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/framework/UIDialogNormal.h"
#include "src/ui/framework/UIFullPanel.h"
#include "src/ui/framework/UISystem.h"

namespace Tile::Scenes {

namespace {

using UIFrame::UISystem;

// A handler for as long as the button lives.
void OnClick(engine::Button* button, std::function<void()> handler) {
    button->onClick().Connect(*button, std::move(handler));
}

void RegisterDemoTemplates() {
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DemoGallery", [](engine::GameObject& root) {
            auto* panel = root.AddComponent<DemoGallery>();
            BuildScreenLook(root, "Gallery (stacked)", engine::Color::FromRgb(0xF6C28B));
            OnClick(AddButton(root, "btnDialog", "Dialog", "btn_blue", {520, 170}, {0, 100}),
                    [] { UISystem::Instance()->ShowPanel<DemoDialog>(); });
            // The captured panel is a component of the root that also carries this button.
            OnClick(AddButton(root, "btnBack", "Back", "btn_yellow", {520, 170}, {0, -150}),
                    [panel] { panel->Hide(); });
        }));
    engine::PrefabRegistry::Register(
        UIFrame::MakePanelTemplate("DemoDialog", [](engine::GameObject& root) {
            auto* dialog = root.AddComponent<DemoDialog>();
            auto* body = BuildDialogLook(root, *dialog, "Nice Move!", {860, 720});
            AddLabel(*body, "txtInfo", "Dialogs pop in with OutBack\nand fade the mask.", 44,
                     engine::Color::FromRgb(0x7A5A44));
            OnClick(AddButton(*body, "btnOk", "OK", "btn_green", {420, 150}, {0, -230}),
                    [dialog] { dialog->Close(); });
        }));
}

void BuildHome(engine::GameObject& canvas) {
    auto* root = engine::GameObject::Create("DemoHome", &canvas);
    // The root stays inactive while its component, the defaultShow flag and the buttons are put in
    // place; switching it on at the end brings the screen up complete.
    root->SetActive(false);
    auto* home = root->AddComponent<DemoHome>();
    home->defaultShow = true;
    BuildScreenLook(*root, "Home", engine::Color::FromRgb(0x8FD3F4));
    OnClick(AddButton(*root, "btnGallery", "Gallery", "btn_blue", {560, 170}, {0, 250}),
            [] { UISystem::Instance()->ShowPanel<DemoGallery>(); });
    OnClick(AddButton(*root, "btnDialog", "Dialog", "btn_green", {560, 170}, {0, 0}),
            [] { UISystem::Instance()->ShowPanel<DemoDialog>(); });
    OnClick(AddButton(*root, "btnLater", "Dialog in 0.5 s", "btn_yellow", {560, 170}, {0, -250}),
            [] { UISystem::Instance()->ShowPanel<DemoDialog>(0.5f); });
    root->SetActive(true);
}

void BuildUiDemoScene(engine::Scene&) {
    RegisterCatalogueTemplates();
    RegisterDemoTemplates();
    UISystem* system = BuildPanelCanvases();
    engine::Canvas* mainCanvas = system->mainCanvas;
    // The config is copied, extended and set back whole, so entries already in it are kept. The
    // two names added are the ones the demo templates were registered under.
    UIFrame::UIConfig config = system->config();
    config.UIs.push_back({"DemoGallery", 102});
    config.UIs.push_back({"DemoDialog", 200});
    system->SetConfig(std::move(config));
    BuildHome(mainCanvas->gameObject());
}

}  // namespace

void RegisterUiDemoScene() {
    engine::SceneManager::Register(kUiDemoScene, BuildUiDemoScene);
}

}  // namespace Tile::Scenes
