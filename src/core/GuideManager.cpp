/*
 * Tracks the player's tutorial board and runs the hand pointer and the hint text. Progress is one
 * index in the player data, and an index outside the boards means there is no current board. The
 * hand is moved by a looping coroutine until HandHide stops it, while a hint fades and hides
 * itself.
 */
#include "src/core/GuideManager.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"

namespace Tile {

using engine::Tweens;

int GuideManager::GuideIndex() {
    return TileGloble::PlayerData().GuideIndex;
}

const GuideLevel* GuideManager::NowGuideLevel() {
    const int i = GuideIndex();
    if (i < 0 || i >= kBoardCount) return nullptr;
    return &guideLevels()[static_cast<size_t>(i)];
}

const GuideLevel* GuideManager::NextGuideLevel() {
    // From index 1 this returns board 2; from index 2 it stores 3 and returns null, the state
    // GuideFinished tests for.
    TileGloble::PlayerData().GuideIndex += 1;
    return NowGuideLevel();
}

bool GuideManager::CheckRefs() const {
    return engine::Check::Refs(
        "GuideManager", {{"GuideManager.rtHand", rtHand}, {"GuideManager.txtHint", txtHint}});
}

void GuideManager::Awake() {
    rtHand->gameObject().SetActive(false);
    txtHint->gameObject().SetActive(false);
}

void GuideManager::HandMoveAnim(engine::Vector3 beginPos, engine::Vector3 endPos) {
    HandHide();
    rtHand->gameObject().SetActive(true);
    rtHand->SetPosition(beginPos);
    // Set before the routine starts, since its loop ends as soon as it finds the flag false.
    _handMoveAnim = true;
    _handRoutine = StartCoroutine(ShowGuideHandAnim(beginPos, endPos));
}

void GuideManager::HandHide() {
    _handMoveAnim = false;
    if (_handRoutine) StopCoroutine(_handRoutine);
    _handRoutine = 0;
    // A move already under way runs apart from the routine, so stopping the routine alone would
    // leave it going.
    Tweens::Kill(rtHand);
    rtHand->gameObject().SetActive(false);
}

engine::Routine GuideManager::ShowGuideHandAnim(engine::Vector3 beginPos, engine::Vector3 endPos) {
    while (_handMoveAnim) {
        Tweens::DOMove(*rtHand, endPos, 1.0f);
        co_await engine::WaitForSeconds(1.0);
        Tweens::DOMove(*rtHand, beginPos, 0.5f);
        co_await engine::WaitForSeconds(0.8);
    }
}

void GuideManager::ShowHint(const std::string& text) {
    txtHint->SetText(text);
    auto& t = txtHint->transform();
    txtHint->gameObject().SetActive(true);
    // Without this, a hint shown 1.5 s after another would be hidden 0.75 s later by the first
    // one's delayed fade.
    Tweens::Kill(txtHint);
    Tweens::Kill(&t);
    t.SetLocalScale({0, 0, 0});
    txtHint->SetAlpha(0);
    engine::Tweens::DOFade(txtHint, 1, 0.25f);
    Tweens::DOScale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce);
    engine::Text* hint = txtHint;
    engine::Tweens::DOFade(txtHint, 0, 0.25f)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(2.0f)
        .OnComplete([hint] { hint->gameObject().SetActive(false); });
}

}  // namespace Tile
