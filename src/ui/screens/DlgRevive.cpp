/*
 * Runs a timed offer that ends in one yes or no. Show starts two parallel clocks, a tween that
 * empties the ring and a routine that counts the number down; StopClock ends both. The close
 * button, the countdown's end and the ad's result each hide the dialog first and then call Report.
 */
#include "src/ui/screens/DlgRevive.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/AudiosConfig.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/ui/screens/AndroidHelper.h"
#include "src/ui/screens/ScreenSounds.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::RewardedResult;

void DlgRevive::Start() {
    btnClose->onClick().Connect(*this, [this] { Close(false); });
    btnContinue->onClick().Connect(*this, [this] { OnAdClick(); });
}

void DlgRevive::Show() {
    UIDialog::Show();
    // Ends a countdown left from an earlier showing, so that two never run at once on the same
    // ring and number.
    StopClock();
    imgClockTimer->SetFillAmount(1);
    RunClock(CloudConfig::reviveTime());
    Vantor::Toolkits::GameAnalytics::LogEvent_Firebase("rewardedvideo_chance");
}

void DlgRevive::Show(std::function<void(bool)> callback) {
    Show();
    onClose = std::move(callback);
}

// The ring and the number reach zero together: 5 ticks at the default 0.6 s empty the ring in 3 s,
// while the routine shows 5 to 0 with five waits between.
void DlgRevive::RunClock(int ticks) {
    _clockTween =
        engine::Tweens::DOFillAmount(imgClockTimer, 0, deltaTime * static_cast<float>(ticks))
            .SetEase(engine::Ease::Linear);
    _countdown = StartCoroutine(NumberForZero(ticks));
}

engine::Routine DlgRevive::NumberForZero(int startNum) {
    while (true) {
        _number = startNum;
        txtClockNumber->SetText(std::to_string(startNum));
        PlayScreenSound(AudiosConfig::Instance().timing);
        timerAnimator->SetTrigger("Play");
        if (startNum <= 0) break;
        co_await engine::WaitForSeconds(deltaTime);
        --startNum;
    }
    // Leaves the zero visible for a moment before the dialog closes.
    co_await engine::WaitForSeconds(0.2);
    // This routine is ending by itself: Hide must not stop it from inside.
    _countdown = 0;
    Hide();
    Report(false);
}

void DlgRevive::OnAdClick() {
    PlayScreenSound(AudiosConfig::Instance().btnClick);
    if (!AdManager::IsRewardedVideoReady(true)) {
        FrameWork::AndroidHelper::ShowToast("No Ad");
        return;
    }
    engine::WeakRef<DlgRevive> self(this);
    const bool started = AdManager::ShowRewardedVideo("revive", [self](RewardedResult result) {
        if (!self) return;
        // No ad could be shown: the player did not decline, so the chance goes on.
        if (result == RewardedResult::Failed) {
            FrameWork::AndroidHelper::ShowToast("No Ad");
            // Resumes from the number last shown: stopped at 3, the clock shows 3 again and has
            // three ticks left.
            self->RunClock(self->_number);
            return;
        }
        self->Hide();
        self->Report(result == RewardedResult::Rewarded);
    });
    // The clock stands still during the video; otherwise it could run out and report false before
    // the ad's result arrives. If no ad started, it simply runs on.
    if (started) StopClock();
}

void DlgRevive::StopClock() {
    _clockTween.Kill();
    if (_countdown != 0) StopCoroutine(_countdown);
    _countdown = 0;
}

// Hiding stops the clock but reports nothing, so code that ends the offer must call Report as
// well, as Close does.
void DlgRevive::Hide() {
    UIDialog::Hide();
    StopClock();
}

void DlgRevive::Close(bool yes) {
    Hide();
    Report(yes);
}

void DlgRevive::Report(bool yes) {
    if (!onClose) return;
    auto callback = std::move(onClose);
    onClose = nullptr;
    callback(yes);
}

}  // namespace Tile::UI
