/*
 * Drives an end screen in two phases: Show starts the sound and the score count with both buttons
 * out of sight, and OnCountEnd stops the sound and brings them in. OnCountStart is the point where
 * a derived screen adds its own part.
 */
#include "src/ui/screens/UIEndScoreDialog.h"
#include "src/ui/screens/ScoreCountUp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/media/AudioManager.h"
#include "src/media/AudioSource.h"
#include "src/ui/screens/ScreenSounds.h"

namespace Tile::UI {

void UIEndScoreDialog::Start() {
    btnRestart->onClick().Connect(*this, [this] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        Hide();
        if (TileGame::haveInstance()) TileGame::Instance()->RestartGame(StartSource::PlayAgain);
    });
    btnBack->onClick().Connect(*this, [] { TileGloble::BackHome(); });
}

void UIEndScoreDialog::Show() {
    UIDialog::Show();
    if (FrameWork::AudioManager::Instance()->AudioEnabled()) audioSource->Play();
    // A growth tween left from the last showing would otherwise enlarge the button again while the
    // new count runs.
    engine::Tweens::Kill(&btnRestart->transform());
    btnRestart->transform().SetLocalScale(engine::Vector3::zero());
    btnBack->gameObject().SetActive(false);
    txtScore->SetText("0");
    CountScoreUp(_count, *this, *txtScore, TileGloble::NowScore(), doScoreTime).OnComplete([this] {
        OnCountEnd();
    });
    // Called once the count is set up, so an override finds the texts and buttons already reset.
    OnCountStart();
}

void UIEndScoreDialog::OnCountEnd() {
    audioSource->Stop();
    engine::Tweens::DOScale(btnRestart->transform(), 1.0f, doScaleBtnTime).SetEase(doScaleBtnEase);
    btnBack->gameObject().SetActive(true);
    PlayScreenSound(AudiosConfig::Instance().btnShow);
}

}  // namespace Tile::UI
