/*
 * Fills the prefab registry with the panels the game opens by class name. Simple panels come from
 * a table and share one builder, which makes either a full screen or a dialog with a single
 * closing button. The other panels have registration functions of their own, called after the
 * table is done.
 */
#include "src/scenes/CatalogueTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "src/scenes/DlgGetPropTemplate.h"
#include "src/scenes/DlgReviveTemplate.h"
#include "src/scenes/JourneyDialogTemplates.h"
#include "src/scenes/JourneyViewsLayout.h"
#include "src/scenes/PanelLook.h"
#include "src/scenes/UIBestScoreTemplate.h"
#include "src/scenes/UIGameOverTemplate.h"
#include "src/ui/framework/PanelTemplate.h"
#include "src/ui/framework/UIDialog.h"
#include "src/ui/framework/UIFullPanel.h"

namespace Tile::Scenes {

namespace {

struct Placeholder {
    const char* className;
    const char* title;
    // Picks the builder's branch: a screen with a Back button, or a dialog with an OK button.
    bool fullScreen;
};

// The catalogue panels of the game, by the class name the catalogue asset uses.
constexpr Placeholder kCatalogue[] = {
    {"DlgSettings", "Settings", false},
    {"DlgMoreSettings", "More Settings", false},
    {"DlgGMTools", "Test Tools", false},
};

void BuildPlaceholder(engine::GameObject& root, const Placeholder& p) {
    if (p.fullScreen) {
        auto* panel = root.AddComponent<UIFrame::UIFullPanel>();
        BuildScreenLook(root, p.title, engine::Color::FromRgb(0x8FD3F4));
        auto* back = AddButton(root, "btnBack", "Back", "btn_yellow", {420, 150}, {0, -700});
        // The component pointer is captured by value, because the local variable is gone by the
        // time a click arrives.
        back->onClick().Connect([panel] { panel->Hide(); });
        return;
    }
    auto* dialog = root.AddComponent<UIFrame::UIDialog>();
    auto* body = BuildDialogLook(root, *dialog, p.title, {860, 700});
    auto* close = AddButton(*body, "btnClose", "OK", "btn_green", {420, 150}, {0, -220});
    close->onClick().Connect([dialog] { dialog->Hide(); });
}

}  // namespace

void RegisterCatalogueTemplates() {
    for (const Placeholder& p : kCatalogue) {
        // The lambda copies its table row; the strings the row points to are literals and last for
        // the whole run.
        engine::PrefabRegistry::Register(UIFrame::MakePanelTemplate(
            p.className, [p](engine::GameObject& root) { BuildPlaceholder(root, p); }));
    }
    RegisterUIGameOverTemplate();
    RegisterUIBestScoreTemplate();
    RegisterDlgReviveTemplate();
    RegisterDlgGetPropTemplate();
    RegisterJourneyDialogTemplates();
    RegisterJourneyPageTemplates();
}

}  // namespace Tile::Scenes
