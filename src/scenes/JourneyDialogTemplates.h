#pragma once

namespace Tile::Scenes {

// The catalogue templates of the journey's end dialogs: DlgJourneyEnd, DlgJourneyFailed and
// DlgJourneyFinish.
void RegisterJourneyDialogTemplates();

}  // namespace Tile::Scenes
