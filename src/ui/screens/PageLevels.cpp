/*
 * Rebuilds the page from the shared journey record at each Show: it makes sure a journey exists,
 * reloads its levels, loads its picture and hands each cell its colour and level number. The
 * finished state then decides between the trophy with the next-journey object and the start button
 * with the level text. The page also hides the ad banner in a banner scene and asks for it again
 * on leaving.
 */
#include "src/ui/screens/PageLevels.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/GameEvents.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/screens/PuzzleSprites.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UILevel_Item.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

namespace {

// Whole calendar days from the journey's start date to today, on the clock that dated it.
double DaysSince(FrameWork::DateTime start) {
    // Both times are cut to midnight before subtracting, so calendar days count rather than spans
    // of 24 hours: a start at 23:50 seen at 00:10 the next day gives 1.
    const auto today =
        std::chrono::floor<std::chrono::days>(Vantor::Toolkits::AnalyticsClock::Now());
    return static_cast<double>((today - std::chrono::floor<std::chrono::days>(start)).count());
}

}  // namespace

void PageLevels::Start() {
    UIFullPanel::Start();
    btnBack->onClick().Connect(*this, [this] { Hide(); });
    btnMore->onClick().Connect(*this, [this] {
        PanelCalls::Show("UIPuzzleImages");
        objMoreRedDot->SetActive(false);
    });
    btnStartLevel->onClick().Connect(*this, [this] { OnStartLevelClick(); });
}

void PageLevels::MakeItems() {
    lstLevelItems.clear();
    if (levelItemsRoot) lstLevelItems = levelItemsRoot->GetComponentsInChildren<UILevel_Item>(true);
}

void PageLevels::Show() {
    UIFullPanel::Show();
    // The cells are gathered on the first showing and reused afterwards; call MakeItems again if
    // the tree below the root changes.
    if (lstLevelItems.empty()) MakeItems();
    auto& journey = TileGloble::journeyInfo;
    if (!journey) {
        journey = JourneyInfo(1);
        TileGloble::SaveJourney();
    }
    TileGloble::ReloadGroupLevels(*journey);
    // Clamped after the reload, so the level is held to the list just loaded, and before the cells
    // compare against it.
    journey->ClampLevel();
    const auto* row = TileGloble::JourneyRow();
    _puzzleData = row ? Tile::PuzzleData::LoadFromResoure(row->Puzzle) : Tile::PuzzleData{};

    CentrePicture();
    int num = 1;
    // Only coloured cells use up a number. Bytes 0, 5, 5, 0, 7 number the coloured cells 1, 2 and
    // 3; at level 2 the first two of those get a true flag, the third false, and number 2 also
    // takes the pitch sprite. Cells past the end of the data count as 0.
    for (size_t k = 0; k < lstLevelItems.size(); ++k) {
        const int d = k < _puzzleData->data.size() ? _puzzleData->data[k] : 0;
        lstLevelItems[k]->SetData(d, num, ColorBoxSprite(spritesColorBox.get(), d),
                                  journey->Level >= num);
        if (!journey->IsFinishAll && num == journey->Level && d != 0)
            lstLevelItems[k]->SetPitch(SpritePitch.Get(), false);
        if (d != 0) ++num;
    }
    const bool finished = journey->IsFinishAll;
    btnStartLevel->gameObject().SetActive(!finished);
    objTrophyGray->SetActive(!finished);
    objTrophyLight->SetActive(finished);
    objNextJourney->SetActive(finished);
    if (finished) {
        PlayScreenSound(AudiosConfig::Instance().journeyFinish);
        GameEvents::Log("journey_finish",
                        {"journey_id", journey->Id, "days", DaysSince(journey->StartTime)});
    } else {
        txtLevel->SetText(fmt::format("Level {0}", journey->Level));
    }
    if (CloudConfig::bannerEnabled() && AdManager::inBannerScene()) AdManager::HideBanner();
}

void PageLevels::CentrePicture() {
    if (lstLevelItems.empty()) return;
    engine::RectTransform& root = levelItemsRoot->transform();
    // The layout's position is kept from the first call, so repeated showings shift from there and
    // do not add up.
    if (!_rootHome) _rootHome = root.anchoredPosition();
    const float cell = lstLevelItems.front()->transform().sizeDelta().y;
    const int rows = static_cast<int>(lstLevelItems.size()) / kColumns;
    // With 11 rows and a picture 7 high, 4 rows are spare and y drops by two cell heights. A
    // picture taller than the grid gives 0 and no shift.
    const float spare = static_cast<float>(std::max(rows - _puzzleData->sizeY, 0));
    root.SetAnchoredPosition(*_rootHome - engine::Vector2{0, cell * spare * 0.5f});
}

void PageLevels::Hide() {
    TileGloble::fromBack = true;
    UIFullPanel::Hide();
    if (CloudConfig::bannerEnabled()) AdManager::DisplayBanner();
}

void PageLevels::OnStartLevelClick() {
    // This path does not call Hide, so it asks for the banner itself.
    if (CloudConfig::bannerEnabled()) AdManager::DisplayBanner();
    TileGloble::StartJourney();
}

}  // namespace Tile::UI
