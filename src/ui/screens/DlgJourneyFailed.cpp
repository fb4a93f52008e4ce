/*
 * Shows how far a lost journey level got, then offers a retry. Show takes its data from
 * TileGloble: the open item kinds for a collect level, otherwise the current score against the
 * target. The retry button starts at zero scale and grows once the coroutine's wait is over, while
 * the back button is not held up.
 */
#include "src/ui/screens/DlgJourneyFailed.h"
#include "src/ui/screens/ScoreCountUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

void DlgJourneyFailed::Start() {
    btnRetry->onClick().Connect(*this, [] { TileGloble::StartJourney(); });
    btnBack->onClick().Connect(*this, [] { TileGloble::BackHome(); });
}

void DlgJourneyFailed::Show() {
    AdManager::ShowInterstitial_LevelEnd("journey_end");
    UIDialog::Show();
    PlayScreenSound(audioClip);
    btnRetry->transform().SetLocalScale(engine::Vector3::zero());
    const bool collect = TileGloble::nowLevel && TileGloble::nowLevel->Type != 0;
    objScore->SetActive(!collect);
    objItems->SetActive(collect);
    if (collect) {
        // Kinds already finished have left the hub's table; the rest show what the level asked.
        auto open = TileGloble::collectItems.begin();
        // Slots and open kinds advance in step: with three slots and one open kind, the first slot
        // is filled and the other two are hidden.
        for (UILevelTarget_Item* item : lstItems) {
            if (open == TileGloble::collectItems.end()) {
                item->gameObject().SetActive(false);
                continue;
            }
            item->SetData(open->first, open->second);
            ++open;
        }
    } else {
        const int target = TileGloble::nowLevel ? TileGloble::nowLevel->Target.Score : 0;
        txtScore->SetText("0");
        txtTargetScore->SetText(std::to_string(target));
        // The target sets the end of the range, so a score of 300 against a target of 400 stops
        // short of it.
        sliverScore->SetMaxValue(static_cast<float>(target));
        sliverScore->SetValue(0);
        CountScoreUp(_count, *this, *txtScore, TileGloble::NowScore(), doScoreTime, sliverScore);
    }
    // Only one run may be pending, or an earlier one would bring the retry button up too soon.
    StopAllCoroutines();
    StartCoroutine(IE_ShowRetry());
}

engine::Routine DlgJourneyFailed::IE_ShowRetry() {
    // The same wait as the score count, so the button grows as the count ends; collect levels wait
    // equally long.
    co_await engine::WaitForSeconds(doScoreTime);
    engine::Tweens::DOScale(btnRetry->transform(), 1.0f, doScaleBtnTime).SetEase(doScaleBtnEase);
    PlayScreenSound(AudiosConfig::Instance().btnShow);
}

}  // namespace Tile::UI
