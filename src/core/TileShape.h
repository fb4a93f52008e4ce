#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
struct Sprite;
class GameObject;
}  // namespace engine

namespace Tile {

namespace Logic {
class ShapeData;
}
class TileShapeBlock;

// One tray slot: lays out the offered shape, starts a drag when touched, and plays the drop
// and fly-back animations.
class TileShape : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::GameObject* objEffect = nullptr;
    engine::Prefab objBlockTemplate;
    float blockSize = 60;
    std::vector<TileShapeBlock*> lstBlocks;
    engine::GameObject* firstBlock = nullptr;
    int blockId = 0;
    const engine::Sprite* blockImage = nullptr;
    engine::Vector3 basePos;
    engine::Vector3 baseScale{1, 1, 1};

    // Logs each reference the builder left out; the methods use them unchecked.
    bool CheckRefs() const;
    const std::vector<TileShapeBlock*>& Blocks() const { return lstViewBlocks; }
    const Logic::ShapeData* Data() const { return shapeData; }
    engine::Vector3 firstBlockPos() const;
    bool offered() const { return gameObject().activeSelf() && shapeData != nullptr; }

    void SetShapeData(const Logic::ShapeData& data, int shapeBlockId);
    void SetShapeData(int shapeId, int shapeBlockId);
    void HideShape();
    void TryDrop();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void DoBeginDrag(engine::Vector2 screenPos);
    void PlayDropAnim(float dropTime, engine::Ease dropEase);
    void PlayBackAnim(float backTime, engine::Ease backEase);

protected:
    void Awake() override;

private:
    // The rest pose is the slot's pose when it first wakes; a slot hidden before it ever
    // showed takes it then.
    void TakeRestPose();

    bool _restPoseTaken = false;
    std::vector<TileShapeBlock*> lstViewBlocks;
    const Logic::ShapeData* shapeData = nullptr;
};

}  // namespace Tile
