/*
 * Presents a won journey level, then the way on. Show picks the score or item panel from the
 * current level and the forward button from the journey record, then starts the coroutine that
 * plays the result. The back button stays hidden and the next button stays at zero scale until
 * that result has had its time.
 */
#include "src/ui/screens/DlgJourneyEnd.h"
#include "src/ui/screens/ScoreCountUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

namespace {

// A missing record counts as unfinished, so back then leads home.
bool JourneyFinished() {
    return TileGloble::journeyInfo && TileGloble::journeyInfo->IsFinishAll;
}

}  // namespace

void DlgJourneyEnd::Start() {
    btnNextLevel->onClick().Connect(*this, [] { TileGloble::StartJourney(); });
    btnContinue->onClick().Connect(*this, [] { TileGloble::BackJourney(); });
    // The record is read at the click, not when the handler is connected.
    btnBack->onClick().Connect(*this, [] {
        if (JourneyFinished())
            TileGloble::BackJourney();
        else
            TileGloble::BackHome();
    });
}

bool DlgJourneyEnd::IsCollectLevel() const {
    return TileGloble::nowLevel && TileGloble::nowLevel->Type != 0;
}

void DlgJourneyEnd::Show() {
    AdManager::ShowInterstitial_LevelEnd("journey_end");
    UIDialog::Show();
    PlayScreenSound(audioClip);
    const bool collect = IsCollectLevel();
    objScorePanel->SetActive(!collect);
    objItemsPanel->SetActive(collect);
    if (collect) {
        const auto& entries = TileGloble::nowLevel->Target.Collects;
        // Entries fill the slots from the front: with three slots and two entries, slots 0 and 1
        // get data and slot 2 is hidden. Entries beyond the last slot are not shown.
        for (size_t i = 0; i < lstItems.size(); ++i) {
            if (i >= entries.size()) {
                lstItems[i]->gameObject().SetActive(false);
                continue;
            }
            lstItems[i]->SetData(entries[i].Id, -1);
            // The icon stays hidden until the coroutine shows it together with the done animation.
            lstItems[i]->imgIcon->gameObject().SetActive(false);
        }
    }
    const bool finished = JourneyFinished();
    btnNextLevel->gameObject().SetActive(!finished);
    btnContinue->gameObject().SetActive(finished);
    // Stops a run left from an earlier Show, which would otherwise reveal the buttons in the
    // middle of this one.
    StopAllCoroutines();
    StartCoroutine(IE_PlayAnim());
}

engine::Routine DlgJourneyEnd::IE_PlayAnim() {
    btnNextLevel->transform().SetLocalScale(engine::Vector3::zero());
    btnBack->gameObject().SetActive(false);
    if (IsCollectLevel()) {
        co_await engine::WaitForSeconds(0.2);
        for (UILevelTarget_Item* item : lstItems) {
            // Show fills slots from the front, so the first inactive one ends the list.
            if (!item->gameObject().activeSelf()) break;
            item->imgIcon->gameObject().SetActive(true);
            item->PlayDoneAnim();
        }
    } else {
        txtScore->gameObject().SetActive(false);
        engine::Tweens::DOScale(objScore->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutCubic);
        co_await engine::WaitForSeconds(0.2);
        txtScore->gameObject().SetActive(true);
        txtScore->SetText("0");
        const int target = TileGloble::nowLevel ? TileGloble::nowLevel->Target.Score : 0;
        CountScoreUp(_count, *this, *txtScore, target, doScoreTime);
        // Waits as long as the count runs. With the default times the buttons come after 0.2 + 1.0
        // = 1.2 s.
        co_await engine::WaitForSeconds(doScoreTime);
    }
    btnBack->gameObject().SetActive(true);
    engine::Tweens::DOScale(btnNextLevel->transform(), 1.0f, doScaleBtnTime)
        .SetEase(doScaleBtnEase);
    PlayScreenSound(AudiosConfig::Instance().btnShow);
}

}  // namespace Tile::UI
