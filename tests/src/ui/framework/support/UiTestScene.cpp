/*
 * Builds a scene with a main canvas at order 0 and a dialog canvas at order 10, both handed to the
 * UI system before its first config. Adding an entry registers a prefab and then gives the system
 * the longer config.
 */
#include "tests/src/ui/framework/support/UiTestScene.h"

#include "engine/core/Prefab.h"
#include "src/ui/framework/PanelTemplate.h"

namespace uitest {

// The host starts a fresh process: every registered static is reset when it is made.
UiTestScene::UiTestScene() : host_(std::make_unique<engine::TestHost>()) {
    // Must follow the host's creation in the initialiser list, since that resets the statics.
    mainCanvas = engine::Canvas::CreateRoot("MainCanvas", 0);
    dlgCanvas = engine::Canvas::CreateRoot("DlgCanvas", 10);
    auto* holder = engine::GameObject::Create("UISystem");
    system = holder->AddComponent<UIFrame::UISystem>();
    system->mainCanvas = mainCanvas;
    system->dlgCanvas = dlgCanvas;
    system->SetConfig(config_);
}

UiTestScene::~UiTestScene() = default;

void UiTestScene::AddEntry(const std::string& className, int order,
                           std::function<void(engine::GameObject&)> build) {
    engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate(className, std::move(build)));
    config_.UIs.push_back(UIFrame::UIInfo{className, order});
    system->SetConfig(config_);
}

}  // namespace uitest
