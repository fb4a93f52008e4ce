#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "src/ui/framework/UIDialog.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {

// One more chance when no offered shape fits: a countdown clock and a rewarded video. The
// result goes to onClose once per showing: true revives, false ends the game.
class DlgRevive : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Image* imgClockTimer = nullptr;
    engine::Text* txtClockNumber = nullptr;
    engine::Animator* timerAnimator = nullptr;
    // One countdown tick, in seconds.
    float deltaTime = 0.6f;
    std::function<void(bool)> onClose;

    void Show() override;
    void Show(std::function<void(bool)> callback);
    void OnAdClick();
    void StopClock();
    void Close(bool yes);
    void Hide() override;
    engine::Routine NumberForZero(int startNum);

protected:
    void Start() override;

private:
    // Hands the result over once; the receiver is cleared before it runs.
    void Report(bool yes);
    // Counts down from `ticks`, the ring emptying from where it stands.
    void RunClock(int ticks);

    engine::Tween _clockTween;
    engine::RoutineId _countdown = 0;
    int _number = 0;  // the number the clock shows
};

}  // namespace Tile::UI
