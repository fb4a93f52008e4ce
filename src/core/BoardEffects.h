#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Tile {

// The clear effects of rows and columns, each played under the anchor of its line.
class BoardEffects : public engine::Component {
public:
    static constexpr float kEffectLifetime = 3.0f;

    engine::GameObject* objRowTemplate = nullptr;
    engine::GameObject* objColTemplate = nullptr;
    std::vector<engine::GameObject*> lstRows;
    std::vector<engine::GameObject*> lstCols;

    // Logs each anchor the builder left out; the methods use them unchecked.
    bool CheckRefs() const;
    void ShowRowEffect(int rowId, const engine::Prefab& effectTemplate);
    void ShowColEffect(int colId, const engine::Prefab& effectTemplate);

protected:
    void Start() override;

private:
    void BuildAnchors();
    engine::GameObject* ShowEffect(engine::GameObject& anchor,
                                   const engine::Prefab& effectTemplate);
};

}  // namespace Tile
