#include "src/scenes/CatalogueTemplates.h"

#include "src/scenes/DlgGetPropTemplate.h"
#include "src/scenes/DlgReviveTemplate.h"
#include "src/scenes/JourneyDialogTemplates.h"
#include "src/scenes/JourneyViewsLayout.h"
#include "src/scenes/SettingsDialogTemplates.h"
#include "src/scenes/UIBestScoreTemplate.h"
#include "src/scenes/UIGameOverTemplate.h"

namespace Tile::Scenes {

void RegisterCatalogueTemplates() {
    RegisterUIGameOverTemplate();
    RegisterUIBestScoreTemplate();
    RegisterDlgReviveTemplate();
    RegisterDlgGetPropTemplate();
    RegisterJourneyDialogTemplates();
    RegisterJourneyPageTemplates();
    RegisterSettingsDialogTemplates();
}

}  // namespace Tile::Scenes
