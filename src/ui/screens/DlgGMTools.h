#pragma once

#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace UIFrame {
class UIOnOffButton;
}

namespace Tile::UI {

// Test tools, shown instead of the further settings when the app settings' debug switch is on:
// the drag scale, the neighbour search of a drop, the journey's position and the FPS overlay.
class DlgGMTools : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    engine::Slider* sliderDropScale = nullptr;
    engine::Text* txtDropScale = nullptr;
    UIFrame::UIOnOffButton* onOffDropEx = nullptr;
    // Present; nothing is attached to it.
    engine::Button* btnShowAdTest = nullptr;
    engine::Button* btnJourneyLastLv = nullptr;
    engine::Button* btnJourneyReset = nullptr;
    UIFrame::UIOnOffButton* onOffFps = nullptr;

    static constexpr int kJourneyLastLevel = 96;

    // The controls show the game controller's current values.
    void Show() override;
    void OnDropScaleChange(float value);
    // Moves the journey record (made for journey 1 when there is none) to that level, not
    // finished; the next save of the game state writes it.
    static void SetJourneyLevel(int level);

protected:
    void Start() override;
};

}  // namespace Tile::UI
