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
class Slider;
class Text;
}  // namespace engine

namespace Tile::UI {

class UILevelTarget_Item;

// A lost journey level: what was still missing (the unfinished item kinds with the counts the
// level asked for, or the score reached against the target), then retry or home.
class DlgJourneyFailed : public UIFrame::UIDialog {
public:
    engine::GameObject* objScore = nullptr;
    engine::Slider* sliverScore = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtTargetScore = nullptr;
    engine::GameObject* objItems = nullptr;
    std::vector<UILevelTarget_Item*> lstItems;
    engine::Button* btnRetry = nullptr;
    engine::Button* btnBack = nullptr;
    float doScoreTime = 1.0f;
    float doScaleBtnTime = 0.5f;
    engine::Ease doScaleBtnEase = engine::Ease::OutBack;
    AudioRef audioClip;

    void Show() override;

protected:
    void Start() override;

private:
    engine::Routine IE_ShowRetry();

    engine::Tween _count;
};

}  // namespace Tile::UI
