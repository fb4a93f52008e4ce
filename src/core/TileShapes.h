#pragma once

#include <array>
#include <vector>

#include "src/framework/SingletonScene.h"

namespace engine {
class GameObject;
}

namespace Tile {

class TileShape;

// The tray of three slots: new offers from the generator, saved, revive and tutorial offers,
// and the game-over test.
class TileShapes : public FrameWork::SingletonScene<TileShapes> {
public:
    std::array<TileShape*, 3> shapes{};
    engine::GameObject* objNoSpace = nullptr;

    const std::vector<TileShape*>& ViewShapes() const { return lstViewShapes; }

    void RandomShapes();
    void SetShapes(const std::vector<int>& shapeIds);
    void SetGuideShape(int shapeId, int shapeBlockId);
    void OnShapeDrop(TileShape& curShape);
    void OnRestart();
    void OnRevive();
    bool RefreshShapes();
    bool CheckCanDrop();
    int GetShapeId(int index) const;

protected:
    void Awake() override;

private:
    // A classic game's record follows the tray, so a game resumed later offers what was left.
    void RecordTray() const;

    std::vector<TileShape*> lstViewShapes;
};

}  // namespace Tile
