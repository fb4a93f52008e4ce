#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/data/AssetRefs.h"
#include "src/ui/framework/UIDialog.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tile::UI {

class UILevelTarget_Item;

// A celebration of a won level that hands over to DlgJourneyEnd when it hides. No flow of the
// game opens it; it is in the catalogue for screens that want the longer celebration.
class DlgJourneyFinish : public UIFrame::UIDialog {
public:
    engine::GameObject* objWellDone = nullptr;
    engine::GameObject* objScorePanel = nullptr;
    engine::Text* txtScore = nullptr;
    engine::GameObject* objItemsPanel = nullptr;
    std::vector<UILevelTarget_Item*> lstItems;
    float itemDoTime = 1.0f;
    engine::Ease itemDoEase = engine::Ease::OutQuad;
    engine::GameObject* objEffect = nullptr;
    float effectDelayTimeScore = 1.0f;
    float effectDelayTimeCollect = 0.5f;
    float effectKeepTime = 1.0f;
    AudioRef audioWinScore;
    AudioRef audioWinCollect;

    void Show() override;
    void Hide() override;
    engine::Routine IE_PlayAnim();

protected:
    void Awake() override;

private:
    bool IsCollectLevel() const;

    engine::Tween _count;
};

}  // namespace Tile::UI
