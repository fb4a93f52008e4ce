#pragma once

#include "src/ui/framework/UIFullPanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tile::UI {

class UIHomeLevels;

// The home screen: the classic and journey buttons, the journey progress, the best score and
// the place of the journey carousel ("HomeLevels").
class UIHome : public UIFrame::UIFullPanel {
public:
    engine::Button* btnStart = nullptr;
    engine::Button* btnLevels = nullptr;
    engine::GameObject* objRedPointLevels = nullptr;
    engine::Text* txtJourneyLevel = nullptr;
    // The journey button's "Level" caption, and what it says instead once every picture is done.
    engine::GameObject* objLevelCaption = nullptr;
    engine::GameObject* objAllComplete = nullptr;
    engine::Text* txtPuzzleCount = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Button* btnBest = nullptr;
    UIHomeLevels* uiHomeLevels = nullptr;

    void OnStartClick();
    void OnLevelsClick();
    // The texts and the red dot from the journey record and the best score.
    void RefreshTexts();

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace Tile::UI
