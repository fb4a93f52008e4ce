/*
 * Copies the current figures into the texts at each showing, before the dialog appears; nothing is
 * refreshed while it stays open.
 */
#include "src/ui/screens/DlgRecords.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"

namespace Tile::UI {

using Vantor::Toolkits::AnalyticsHelper;

namespace {

void SetNumber(engine::Text* text, int value) {
    text->SetText(std::to_string(value));
}

}  // namespace

void DlgRecords::Start() {
    btnClose->onClick().Connect(*this, [this] { Hide(); });
}

void DlgRecords::Show() {
    SetNumber(txtBestScore, TileGloble::BestScore());
    SetNumber(txtClassicGames, TileGloble::PlayerData().ClassicCount);
    SetNumber(txtAllGames, AnalyticsHelper::allPlayCount);
    // The stored streak counts the days after its first; a player counts the first too.
    SetNumber(txtDaysInRow, engine::SaturatingIncrement(AnalyticsHelper::continuousLoginDays()));
    SetNumber(txtJourneysDone, JourneysFinished());
    UIDialog::Show();
}

int DlgRecords::JourneysFinished() {
    // Journey ids count from 1, so the ones before the current are Id - 1. With Id 3 the result is
    // 2 while that journey is unfinished and 3 once it is finished; without a journey record it is
    // 0.
    const auto& journey = TileGloble::journeyInfo;
    if (!journey) return 0;
    return journey->Id - 1 + (journey->IsFinishAll ? 1 : 0);
}

}  // namespace Tile::UI
