/*
 * Shows a level's target, waits keepTime, then sends the target to the top bar. Show fills either
 * the score panel or the item panel and starts the timer, which ends in Hide. Hide runs the flight
 * as a coroutine while the banner is active in the scene, and otherwise hands the target over
 * directly through RevealTarget. The active state of objItemsPanel tells both paths which kind of
 * target is on show.
 */
#include "src/ui/screens/UILevelTarget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/FlyItems.h"
#include "src/core/TileGloble.h"
#include "src/ui/screens/UIGameTop.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

void UILevelTarget::Awake() {
    UIPanel::Awake();
    objScorePanel->SetActive(false);
    objItemsPanel->SetActive(false);
    // The flight moves objScore away to the top bar, so its resting place is remembered here for
    // Show to restore.
    if (objScore) _scorePos = objScore->transform().position();
}

void UILevelTarget::Show() {
    UIPanel::Show();
    const LevelData* level = TileGloble::nowLevel ? &*TileGloble::nowLevel : nullptr;
    // Type 0 means a score target, other types mean items to collect. Without a current level the
    // score panel appears with 0.
    const bool collect = level && level->Type != 0;
    objScorePanel->SetActive(!collect);
    objItemsPanel->SetActive(collect);
    if (collect) {
        const auto& entries = level->Target.Collects;
        for (size_t i = 0; i < lstItems.size(); ++i) {
            if (i < entries.size())
                lstItems[i]->SetData(entries[i].Id, entries[i].Count);
            else
                lstItems[i]->gameObject().SetActive(false);
        }
    } else {
        txtScore->SetText(std::to_string(level ? level->Target.Score : 0));
        objScore->transform().SetPosition(_scorePos);
    }
    // Showing the banner again restarts the full wait; an earlier timer or flight must not hide it
    // too soon.
    StopAllCoroutines();
    StartCoroutine(IE_KeepThenHide());
}

engine::Routine UILevelTarget::IE_KeepThenHide() {
    co_await engine::WaitForSeconds(keepTime);
    Hide();
}

void UILevelTarget::Hide() {
    UIPanel::Hide();
    // Coroutines need an active object, so the flight can only start while the banner is active in
    // the hierarchy.
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(IE_HideAnim());
        return;
    }
    // Nothing can fly from a banner that is already gone: the bar shows the target at once.
    engine::Log::Warning("[UILevelTarget] hidden without its animation; target shown at once");
    RevealTarget();
}

void UILevelTarget::RevealTarget() {
    UIGameTop* top = UIGameTop::haveInstance() ? UIGameTop::Instance() : nullptr;
    if (!top) return;
    if (objItemsPanel->activeSelf()) {
        for (UILevelTarget_Item* item : lstItems) {
            // Show fills the items from the front and switches off the rest, so the first inactive
            // one ends the list.
            if (!item->gameObject().activeSelf()) break;
            if (UILevelTarget_Item* target = top->GetTargetItem(item->itemId))
                target->SetCount(item->count);
        }
    } else if (top->txtTargetScore) {
        top->txtTargetScore->gameObject().SetActive(true);
    }
}

engine::Routine UILevelTarget::IE_HideAnim() {
    UIGameTop* top = UIGameTop::haveInstance() ? UIGameTop::Instance() : nullptr;
    if (objItemsPanel->activeSelf()) {
        // Used as it stands when no item takes off, for example without a top bar or without
        // FlyItems.
        float wait = 1.0f;
        for (UILevelTarget_Item* item : lstItems) {
            if (!item->gameObject().activeSelf()) break;
            UILevelTarget_Item* target = top ? top->GetTargetItem(item->itemId) : nullptr;
            if (!target) continue;
            // Copied now, because the callback runs on landing and should not depend on the
            // banner's own item by then.
            const int count = item->count;
            if (!FlyItems::instance) {
                target->SetCount(count);
                continue;
            }
            // The counter may be gone when the item lands (the scene left mid-flight).
            engine::WeakRef<UILevelTarget_Item> arrive(target);
            // Each launch replaces the value, so the wait follows the last item that was sent.
            wait =
                FlyItems::instance->NewItem_NoScale(*item->imgIcon, target->pos(), [arrive, count] {
                    if (arrive) arrive->SetCount(count);
                });
        }
        co_await engine::WaitForSeconds(wait);
    } else {
        engine::Text* destination = top ? top->txtTargetScore : nullptr;
        if (destination) {
            // As above: the badge may be gone when the score arrives.
            engine::WeakRef<engine::Text> shown(destination);
            engine::Tweens::DOMove(objScore->transform(), destination->transform().position(),
                                   flyTime)
                .SetEase(flyEase)
                .SetDelay(flyDelay)
                .OnComplete([shown] {
                    if (shown) shown->gameObject().SetActive(true);
                });
        }
        // Matches the tween's delay plus its duration, 0.15 + 0.6 = 0.75 seconds with the default
        // values, so the banner stays active while the score is in flight.
        co_await engine::WaitForSeconds(flyDelay + flyTime);
    }
    gameObject().SetActive(false);
}

}  // namespace Tile::UI
