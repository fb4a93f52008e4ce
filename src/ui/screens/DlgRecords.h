#pragma once

#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tile::UI {

// The player's records, opened by the trophy of the top bar: best score, classic games, all
// games, days played in a row and journeys finished. It reads what the player record, the
// journey record and the player statistics hold; it stores nothing.
class DlgRecords : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Text* txtClassicGames = nullptr;
    engine::Text* txtAllGames = nullptr;
    engine::Text* txtDaysInRow = nullptr;
    engine::Text* txtJourneysDone = nullptr;

    // Fills the figures, then shows.
    void Show() override;
    // Journeys before the current one, and the current one when it is finished.
    static int JourneysFinished();

protected:
    void Start() override;
};

}  // namespace Tile::UI
