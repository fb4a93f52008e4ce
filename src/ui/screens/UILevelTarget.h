#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "src/ui/framework/UIPanel.h"
#include "src/ui/screens/UILevelTarget_Item.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tile::UI {

// The level-target banner of a journey level: shown for a moment, then its target flies into
// the top bar and the banner deactivates itself.
class UILevelTarget : public UIFrame::UIPanel {
public:
    engine::GameObject* objScorePanel = nullptr;
    engine::GameObject* objScore = nullptr;
    engine::Text* txtScore = nullptr;
    engine::GameObject* objItemsPanel = nullptr;
    std::vector<UILevelTarget_Item*> lstItems;
    float keepTime = 1.0f;
    float flyDelay = 0.15f;
    float flyTime = 0.6f;
    engine::Ease flyEase = engine::Ease::OutQuart;

    void Show() override;
    // Needs an animator whose "Hide" clip leaves the banner active: the flight runs on it.
    void Hide() override;
    engine::Routine IE_HideAnim();

protected:
    void Awake() override;

private:
    engine::Routine IE_KeepThenHide();
    void RevealTarget();
    engine::Vector3 _scorePos;
};

}  // namespace Tile::UI
