/*
 * Keeps the top bar in step with the scores and switches it between the classic layout, a score
 * target and a set of collect counters. Start subscribes to the score events of TileGloble; a rise
 * runs a count-up coroutine, while a drop of the current score is written at once. SetLevelTarget
 * picks the layout, and the active states of objScore and objTargetScore then serve as the mode
 * flags that the handlers and the coroutine read. In the score-target layout the count-up also
 * drives the slider and ends the journey.
 */
#include "src/ui/screens/UIGameTop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/rules/JourneyRules.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace Tile::UI {

void UIGameTop::Start() {
    btnSet->onClick().Connect(*this, [] {
        if (TileGloble::gameMode() != GameMode::Guide) PanelCalls::Show("DlgSettings");
    });
    // The trophy opens the player's records.
    btnTop->onClick().Connect(*this, [] { PanelCalls::Show("DlgRecords"); });
    _scoreEvents += TileGloble::onBestScoreChange.Connect(
        [this](int old, int now) { OnHighScoreChange(old, now); });
    _scoreEvents += TileGloble::onNowScoreChange.Connect(
        [this](int old, int now) { OnNowScoreChange(old, now); });
    ShowScores();
    objTargetScore->SetActive(false);
    objTargetItems->SetActive(false);
    objRedDotSet->SetActive(false);
}

void UIGameTop::ShowScores() {
    txtHighScore->SetText(std::to_string(TileGloble::BestScore()));
    SetScoreText(txtNowScore, TileGloble::NowScore());
}

// A missing text is skipped. A write to txtNowScore is mirrored into txtComboScore, so code that
// sets the current score directly would leave the two showing different numbers.
void UIGameTop::SetScoreText(engine::Text* text, int value) {
    if (!text) return;
    text->SetText(std::to_string(value));
    if (text == txtNowScore) txtComboScore->SetText(text->text());
}

bool UIGameTop::IsScoreTarget() const {
    return objTargetScore->activeSelf();
}

void UIGameTop::OnHighScoreChange(int old, int now) {
    StartCoroutine(IE_ScoreAddAnim(txtHighScore, old, now));
}

void UIGameTop::OnNowScoreChange(int old, int now) {
    const bool classic = objScore->activeSelf();
    engine::Text* text = classic ? txtNowScore : txtTargetNow;
    if (old < now) {
        StartCoroutine(IE_ScoreAddAnim(text, old, now));
        return;
    }
    // Lowered or restored (an undo): shown at once; the slider keeps its value.
    SetScoreText(text, now);
}

// The step is a tenth of the gap in whole numbers, but at least 1: from 0 to 45 it is 4, from 0 to
// 7 it is 1. The steps need not land on the end value, so the write after the loop sets the exact
// number.
engine::Routine UIGameTop::IE_ScoreAddAnim(engine::Text* text, int start, int end) {
    const int step = end - start < 10 ? 1 : (end - start) / 10;
    while (start < end) {
        start += step;
        SetScoreText(text, start);
        if (IsScoreTarget()) {
            // Reaching the target cuts the count short. With a target of 100 and a rise from 90 to
            // 130 the text runs 94, 98, 102, then end becomes 100 and that is what stays on show.
            if (start < targetScore()) {
                sliderTarget->SetValue(static_cast<float>(start));
            } else {
                end = targetScore();
                break;
            }
        }
        co_await engine::WaitForSeconds(deltaTime);
    }
    SetScoreText(text, end);
    // Tested after the last write, so the player sees the final number before the journey ends.
    if (IsScoreTarget() && Rules::JourneyRules::ScoreTargetReached(end, targetScore()))
        TileGloble::EndJourney(true);
}

void UIGameTop::SetLevelTarget(const LevelTarget* levelTarget) {
    // A count-up left from the previous level would go on writing its old numbers and could be
    // measured against the new target.
    StopAllCoroutines();
    // A copy is kept, so the caller's object has to live only for the duration of this call.
    _levelTarget = levelTarget ? std::optional<LevelTarget>(*levelTarget) : std::nullopt;
    if (!levelTarget) {
        objScore->SetActive(true);
        objTargetScore->SetActive(false);
        objTargetItems->SetActive(false);
        ShowScores();
        const auto& journey = TileGloble::journeyInfo;
        const bool journeyUntouched = !journey || (journey->Id == 1 && journey->Level == 1);
        if (journeyUntouched && TileGloble::PlayerData().ClassicCount >= 2)
            objRedDotSet->SetActive(true);
        return;
    }
    objScore->SetActive(false);
    const auto& collects = levelTarget->Collects;
    if (!collects.empty()) {
        objTargetScore->SetActive(false);
        objTargetItems->SetActive(true);
        // The count -1 hides both the number and the done mark until the banner delivers the real
        // count. Counters beyond the level's list are switched off.
        for (size_t i = 0; i < lstTargetItems.size(); ++i) {
            if (i < collects.size())
                lstTargetItems[i]->SetData(collects[i].Id, -1);
            else
                lstTargetItems[i]->gameObject().SetActive(false);
        }
        return;
    }
    objTargetScore->SetActive(true);
    objTargetItems->SetActive(false);
    txtTargetNow->SetText("0");
    txtTargetScore->SetText(std::to_string(levelTarget->Score));
    // Revealed when the banner's badge arrives.
    txtTargetScore->gameObject().SetActive(false);
    sliderTarget->SetMaxValue(static_cast<float>(levelTarget->Score));
    sliderTarget->SetValue(0);
}

// Gives null when no counter has the id, so callers have to test the result.
UILevelTarget_Item* UIGameTop::GetTargetItem(int id) const {
    for (UILevelTarget_Item* item : lstTargetItems) {
        if (item && item->itemId == id) return item;
    }
    return nullptr;
}

}  // namespace Tile::UI
