#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {

// One item counter: the item's picture with its remaining count, and a done mark at zero.
class UILevelTarget_Item : public engine::Component {
public:
    static constexpr int kFirstItemId = 101;
    static constexpr float kEffectTime = 1.0f;

    engine::Image* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
    engine::GameObject* objDone = nullptr;
    engine::GameObject* objDoneEffect = nullptr;
    // One per item kind, indexed by item id - 101.
    std::vector<engine::Prefab> lstEffectTemplates;
    int itemId = 0;
    // -1 while the count is not revealed yet.
    int count = -1;

    // Where flying items land.
    engine::Vector3 pos() const;
    engine::Vector2 size() const;

    void SetData(int id, int count);
    void SetCount(int count);
    void GetOneItem();
    void PlayEffect();
    void PlayDoneAnim();
};

}  // namespace Tile::UI
