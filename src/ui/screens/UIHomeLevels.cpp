/*
 * Fills the carousel with up to three neighbouring journeys and keeps the page marker on the page
 * in view. UpdateView builds the pages once, choosing a window of table rows around the current
 * journey. NextJourney starts an animated scroll and raises a flag; when the scroll reports its
 * end, OnScrollComplete moves the marker and, if the flag is up, lets OnNextJourneyEnd mark the
 * first cell of the new page.
 */
#include "src/ui/screens/UIHomeLevels.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/PuzzleData.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UIScrollPages.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UILevelsPuzzle.h"

namespace Tile::UI {

void UIHomeLevels::Start() {
    btnMore->onClick().Connect(*this, [this] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        PanelCalls::Show("UIPuzzleImages");
        objMoreRedDot->SetActive(false);
    });
    UpdateView();
}

void UIHomeLevels::MovePageSelect(int page) {
    // An index without a page dot is ignored and the marker stays where it is.
    if (page < 0 || page >= static_cast<int>(lstPages.size())) return;
    objPageSelect->transform().SetPosition(
        lstPages[static_cast<size_t>(page)]->transform().position());
}

void UIHomeLevels::OnScrollComplete() {
    MovePageSelect(uiScrollPages->nowShowPageIndex());
    if (_waitNextJourneyEnd) OnNextJourneyEnd();
}

void UIHomeLevels::UpdateView() {
    // The view is built only once, whether Start or another caller gets here first.
    if (_updated) return;
    _updated = true;
    uiScrollPages->onScollComplete = [this] { OnScrollComplete(); };

    // Taken by reference, so the record created below is stored in TileGloble itself before Save
    // is called.
    auto& journey = TileGloble::journeyInfo;
    if (!journey) {
        journey = JourneyInfo(1);
        TileGloble::Save();
    }
    TileGloble::ReloadGroupLevels(*journey);
    journey->ClampLevel();

    // The current journey and the two after it; near the end of the table the ones before it.
    const int id = journey->Id;
    // In a table that ends at 5, journey 4 first collects 4 and 5, then puts 3 in front, giving 3,
    // 4, 5 with the current one at index 1. Journey 1 simply gives 1, 2, 3.
    std::deque<const CsvData::TbJourney*> rows;
    for (int next = id; next <= id + 2; ++next)
        if (const auto* row = CsvData::TbJourneyList::GetData(next)) rows.push_back(row);
    for (int before = id - 1; before >= id - 2 && rows.size() <= 2; --before)
        if (const auto* row = CsvData::TbJourneyList::GetData(before)) rows.push_front(row);

    _nowPuzzleIndex = 0;
    for (size_t i = 0; i < lstLevelsPuzzles.size(); ++i) {
        if (i >= rows.size()) {
            // A page with no journey left for it gets empty data, which makes it show its locked
            // state.
            lstLevelsPuzzles[i]->SetPuzzleData(Tile::PuzzleData{}, false);
            continue;
        }
        const bool now = rows[i]->ID == id;
        if (now) _nowPuzzleIndex = static_cast<int>(i);
        lstLevelsPuzzles[i]->SetPuzzleData(Tile::PuzzleData::LoadFromResoure(rows[i]->Puzzle), now);
    }
    uiScrollPages->SetNowShowPage(_nowPuzzleIndex, false);
    uiScrollPages->UpdateView();
    MovePageSelect(_nowPuzzleIndex);
}

void UIHomeLevels::NextJourney() {
    // Index 2 is the last page, so there is nothing to scroll to.
    if (_nowPuzzleIndex > 1) return;
    ++_nowPuzzleIndex;
    // Raised before the scroll starts, so that its completion callback finds it set.
    _waitNextJourneyEnd = true;
    uiScrollPages->SetNowShowPage(_nowPuzzleIndex, true);
    objMoreRedDot->SetActive(true);
}

void UIHomeLevels::OnNextJourneyEnd() {
    _waitNextJourneyEnd = false;
    if (_nowPuzzleIndex < static_cast<int>(lstLevelsPuzzles.size()))
        lstLevelsPuzzles[static_cast<size_t>(_nowPuzzleIndex)]->SetPitch(0);
}

}  // namespace Tile::UI
