/*
 * Wires the home screen's buttons and fills its texts from the journey record and the best score.
 * Start also handles the return from a finished journey, moving the carousel and the record on
 * after a short delay. RefreshTexts is the one place that reads the record for display, so it runs
 * on every enable and again after the record has changed.
 */
#include "src/ui/screens/UIHome.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/framework/DelayEx.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UIHomeLevels.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

void UIHome::Start() {
    UIFullPanel::Start();
    btnStart->onClick().Connect(*this, [this] { OnStartClick(); });
    btnLevels->onClick().Connect(*this, [this] { OnLevelsClick(); });
    btnBest->onClick().Connect(*this, [] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        PanelCalls::Show("DlgRecords");
    });
    TileGloble::SetgameStatus(GameStatus::None);
    // The flag is used up here, so a later visit to the home screen does not advance the journey
    // again.
    if (TileGloble::showJourney) {
        TileGloble::showJourney = false;
        // Back from a finished journey: the carousel moves on to the next picture.
        if (TileGloble::journeyInfo && TileGloble::journeyInfo->IsFinishAll) {
            // The texts come last because they read the record that EnterNextJourney moves on.
            FrameWork::DelayEx::DelayDoAction(this, 0.5f, [this] {
                uiHomeLevels->NextJourney();
                TileGloble::EnterNextJourney();
                RefreshTexts();
            });
        }
    }
    if (!AdManager::inBannerScene()) AdManager::DisplayBanner();
}

void UIHome::OnEnable() {
    RefreshTexts();
}

void UIHome::RefreshTexts() {
    const auto& journey = TileGloble::journeyInfo;
    // A missing record counts as journey 1, level 1, here and in the texts below. The red dot
    // therefore shows until the player has got past the first level.
    const bool untouched = !journey || (journey->Id == 1 && journey->Level == 1);
    objRedPointLevels->SetActive(untouched);
    txtJourneyLevel->SetText(std::to_string(journey ? journey->Level : 1));
    const bool allDone = TileGloble::JourneysAllComplete();
    txtJourneyLevel->gameObject().SetActive(!allDone);
    objLevelCaption->SetActive(!allDone);
    objAllComplete->SetActive(allDone);
    const int id = journey ? journey->Id : 1;
    // The count is joined to the id by an @ sign: journey 3 in a table of 20 rows gives "3@20".
    txtPuzzleCount->SetText(fmt::format("{0}@{1}", id, CsvData::TbJourneyList::Datas().size()));
    txtBestScore->SetText(std::to_string(TileGloble::BestScore()));
}

void UIHome::OnStartClick() {
    PlayScreenSound(AudiosConfig::Instance().btnClick);
    TileGloble::StartClassic();
}

void UIHome::OnLevelsClick() {
    PlayScreenSound(AudiosConfig::Instance().btnClick);
    // Nothing is left to play: the button shows the finished pictures.
    if (TileGloble::JourneysAllComplete())
        PanelCalls::Show("UIPuzzleImages");
    else
        TileGloble::StartJourney();
}

}  // namespace Tile::UI
