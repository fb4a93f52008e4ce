#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/data/AssetRefs.h"
#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tile::UI {

class UILevelTarget_Item;

// A won journey level: the target reached (the items with their done marks, or the target
// score counted up), then the way on: the next level, or back to the finished journey.
class DlgJourneyEnd : public UIFrame::UIDialog {
public:
    engine::GameObject* objScorePanel = nullptr;
    engine::GameObject* objScore = nullptr;
    engine::Text* txtScore = nullptr;
    engine::GameObject* objItemsPanel = nullptr;
    std::vector<UILevelTarget_Item*> lstItems;
    engine::Button* btnNextLevel = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Button* btnBack = nullptr;
    float doScoreTime = 1.0f;
    float doScaleBtnTime = 0.5f;
    engine::Ease doScaleBtnEase = engine::Ease::OutBack;
    AudioRef audioClip;

    void Show() override;
    engine::Routine IE_PlayAnim();

protected:
    void Start() override;

private:
    bool IsCollectLevel() const;

    engine::Tween _count;
};

}  // namespace Tile::UI
