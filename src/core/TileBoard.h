/*
 * Holds the cell views of the board, the logical copy of their ids and the two lists behind the
 * drag preview. Views change first and boardData follows through UpdateData, except in FillBoard
 * and ClearBoard, which set both.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "src/framework/SingletonScene.h"
#include "src/logic/BoardData.h"
#include "src/logic/Grid.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine

namespace Tile {

class BoardEffects;
class LevelData;
class TileBlock;
class TileShape;

// An item freed by a broken line, with the place of its cell so that it can fly off from there.
struct CollectItem {
    int ItemId = 0;
    engine::Vector3 pos;
};

// The board of the game scene: the 8 x 8 cell views and the live logical board, kept in step.
class TileBoard : public FrameWork::SingletonScene<TileBoard> {
public:
    BoardEffects* boardEffects = nullptr;
    engine::GameObject* boardContent = nullptr;
    engine::Prefab blockTemplate_8x8;
    engine::GridLayoutGroup* gridLayoutGroup = nullptr;
    float fillDeltaTime = 0.1f;

    // Must stay equal to the 8 given to _blocks and boardData, since loops up to it index both.
    int boardSize = 8;
    int blockSize = 120;
    // Filled cells as of the last UpdateData.
    int fillBlocks = 0;
    // Refilled by each CheckAndBreakLines, so copy it before waiting.
    std::vector<CollectItem> lstCollectItems;
    std::shared_ptr<Logic::BoardData> boardData;

    // Logs each reference the builder left out; the methods use them unchecked.
    bool CheckRefs() const;
    void CreateBoard();
    void UpdateData();
    void ClearBoard();
    TileBlock* GetBlock(int x, int y) const;
    bool OnShapeDrag(TileShape& curShape, TileBlock& hitBlock);
    void CancelLightingBlocks();
    void OnShapeDrop(TileShape& curShape);
    bool CheckFullLines(std::vector<int>& fullRow, std::vector<int>& fullCol) const;
    int CheckAndBreakLines(int blockId, engine::Vector3& scorePos);
    bool CheckCanDrop(const TileShape& shape) const;
    bool CheckCanDrop(const TileShape& shape, int startX, int startY) const;
    engine::Routine IE_FillFull(float deltaTime, std::function<void()> onComplete);
    void FillBoard(const Logic::BoardData& data);
    void FillLevel(const LevelData& levelData);

    const std::vector<TileBlock*>& lightingBlocks() const { return _lstLightingBlocks; }
    const std::vector<TileBlock*>& tryFillBlocks() const { return _lstTryFillBlocks; }

protected:
    void Awake() override;

private:
    Logic::Grid<TileBlock*> _blocks{8};
    // Empty cells now showing the preview.
    std::vector<TileBlock*> _lstLightingBlocks;
    // Filled cells repainted because the preview would complete their line.
    std::vector<TileBlock*> _lstTryFillBlocks;
    bool _created = false;
};

}  // namespace Tile
