/*
 * Plays a timed celebration that moves on by itself. Show fills the score or item panel from the
 * current level and starts the coroutine, which scales the pieces in, turns the effect on, keeps
 * it for a while and then calls Hide. Hide opens DlgJourneyEnd, so closing the dialog early leads
 * there too.
 */
#include "src/ui/screens/DlgJourneyFinish.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/screens/ScoreCountUp.h"
#include "src/ui/screens/ScreenSounds.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

// Both panels and the effect start inactive, so none appears before Show or the coroutine turns it
// on.
void DlgJourneyFinish::Awake() {
    UIDialog::Awake();
    objScorePanel->SetActive(false);
    objItemsPanel->SetActive(false);
    objEffect->SetActive(false);
}

bool DlgJourneyFinish::IsCollectLevel() const {
    // Type 1 alone counts as a collect level here; other types, or no level, take the score panel.
    return TileGloble::nowLevel && TileGloble::nowLevel->Type == 1;
}

void DlgJourneyFinish::Show() {
    UIDialog::Show();
    const bool collect = IsCollectLevel();
    objScorePanel->SetActive(!collect);
    objItemsPanel->SetActive(collect);
    if (collect) {
        const auto& entries = TileGloble::nowLevel->Target.Collects;
        for (size_t i = 0; i < lstItems.size(); ++i) {
            if (i < entries.size())
                lstItems[i]->SetData(entries[i].Id, -1);
            else
                lstItems[i]->gameObject().SetActive(false);
        }
        PlayScreenSound(audioWinCollect);
    } else {
        const int target = TileGloble::nowLevel ? TileGloble::nowLevel->Target.Score : 0;
        txtScore->SetText("0");
        CountScoreUp(_count, *this, *txtScore, target, itemDoTime);
        PlayScreenSound(audioWinScore);
    }
    // A run left from an earlier Show would otherwise hide this one before its time.
    StopAllCoroutines();
    StartCoroutine(IE_PlayAnim());
}

engine::Routine DlgJourneyFinish::IE_PlayAnim() {
    const bool collect = IsCollectLevel();
    if (collect) {
        for (UILevelTarget_Item* item : lstItems) {
            if (!item->gameObject().activeSelf()) continue;
            item->transform().SetLocalScale(engine::Vector3::zero());
            engine::Tweens::DOScale(item->transform(), 1.0f, itemDoTime).SetEase(itemDoEase);
        }
    }
    objWellDone->transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::DOScale(objWellDone->transform(), 1.0f, itemDoTime).SetEase(itemDoEase);
    // By default the effect starts after 0.5 s for items or 1 s for a score, and stays 1 s, so the
    // dialog hides after 1.5 s or 2 s.
    co_await engine::WaitForSeconds(collect ? effectDelayTimeCollect : effectDelayTimeScore);
    objEffect->SetActive(true);
    co_await engine::WaitForSeconds(effectKeepTime);
    Hide();
}

void DlgJourneyFinish::Hide() {
    UIDialog::Hide();
    // Turned off again so the next Show begins without the effect.
    objEffect->SetActive(false);
    PanelCalls::Show("DlgJourneyEnd");
}

}  // namespace Tile::UI
