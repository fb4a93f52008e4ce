#pragma once

namespace engine {
class GameObject;
}

namespace Tile::UI {
class DlgPrivacy;
}

namespace Tile::Scenes {

// The catalogue templates of the settings, further settings, test tools and records dialogs.
void RegisterSettingsDialogTemplates();
// The privacy dialog, placed in a scene under parent; hidden unless `shown`.
UI::DlgPrivacy* BuildDlgPrivacy(engine::GameObject& parent, bool shown);

}  // namespace Tile::Scenes
