#pragma once

#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace UIFrame {
class UIOnOffButton;
}

namespace Tile::UI {

// The in-game settings: sound and music switches, home, replay and more settings.
class DlgSettings : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    UIFrame::UIOnOffButton* onOffSound = nullptr;
    UIFrame::UIOnOffButton* onOffBGM = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnReplay = nullptr;
    engine::Button* btnMore = nullptr;
    engine::GameObject* objRedDotHome = nullptr;

    // The red dot on home: a classic game while the journey is untouched.
    void Show() override;
    // The test tools when the app settings' debug switch is on, the further settings otherwise.
    void OnMoreClick();

protected:
    void Start() override;
};

}  // namespace Tile::UI
