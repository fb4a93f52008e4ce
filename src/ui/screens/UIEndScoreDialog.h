#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace FrameWork {
class AudioSource;
}

namespace Tile::UI {

// What the two classic end screens share: the final score counted up from 0 with its sound,
// then the restart button popping in beside the home button.
class UIEndScoreDialog : public UIFrame::UIDialog {
public:
    engine::Text* txtScore = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Button* btnBack = nullptr;
    FrameWork::AudioSource* audioSource = nullptr;
    float doScoreTime = 1.5f;
    float doScaleBtnTime = 0.5f;
    engine::Ease doScaleBtnEase = engine::Ease::OutElastic;

    void Show() override;

protected:
    void Start() override;
    // Called as the count-up starts.
    virtual void OnCountStart() {}

private:
    void OnCountEnd();

    engine::Tween _count;
};

}  // namespace Tile::UI
