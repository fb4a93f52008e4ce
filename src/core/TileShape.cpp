/*
 * Builds one draggable shape from its data, passes the press on to TileGame and plays the appear,
 * drop and return animations. lstBlocks is a pool of cells that only grows, and lstViewBlocks
 * lists those shown for the current shape; the shadow, drop and drag code works on the second
 * list. The rest pose must be recorded before anything moves or scales the shape, because hiding
 * and returning both go back to it.
 */
#include "src/core/TileShape.h"

#include <fmt/format.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "src/core/TileBlock.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShapeBlock.h"
#include "src/data/BlocksConfig.h"
#include "src/logic/ShapeData.h"
#include "src/logic/ShapeDatas.h"
#include "src/rules/JourneyRules.h"

namespace Tile {

using engine::Tweens;

bool TileShape::CheckRefs() const {
    return engine::Check::Refs("TileShape", {{"TileShape.objEffect", objEffect}});
}

void TileShape::Awake() {
    TakeRestPose();
}

// Also called by SetShapeData and HideShape, which may run before Awake. The first call wins, so a
// scaled or dragged pose is never taken for the rest pose.
void TileShape::TakeRestPose() {
    if (_restPoseTaken) return;
    _restPoseTaken = true;
    basePos = transform().localPosition();
    baseScale = transform().localScale();
}

engine::Vector3 TileShape::firstBlockPos() const {
    return firstBlock ? firstBlock->transform().position() : transform().position();
}

void TileShape::SetShapeData(int shapeId, int shapeBlockId) {
    if (const auto* data = Logic::ShapeDatas::Get(shapeId)) SetShapeData(*data, shapeBlockId);
}

// Keeps a pointer to the data, which must outlive its use here. A negative shapeBlockId asks for a
// random colour.
void TileShape::SetShapeData(const Logic::ShapeData& data, int shapeBlockId) {
    TakeRestPose();
    shapeData = &data;
    const auto& blocks = BlocksConfig::Instance();
    const BlockCfg* colour =
        shapeBlockId < 0 ? blocks.GetRandomBlock() : blocks.GetBlockData(shapeBlockId);
    blockId = colour ? colour->Id : shapeBlockId;
    blockImage = colour ? colour->Image.Get() : nullptr;

    for (TileShapeBlock* cell : lstBlocks) cell->gameObject().SetActive(false);
    lstViewBlocks.clear();

    const int w = data.sizeX;
    const int h = data.sizeY;
    const float s = blockSize;
    // Centres the shape: with an odd size the middle cell sits at 0, with an even one everything
    // shifts by half a cell. Width 3 gives -s, 0 and s; width 2 gives -s and 0, plus s/2, so -s/2
    // and s/2.
    const float ox = w % 2 == 0 ? s / 2 : 0;
    const float oy = h % 2 == 0 ? -s / 2 : 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t index = static_cast<size_t>(y * w + x);
            // Empty cells take a pool place too, so that y * w + x finds the right one: a 2 by 3
            // shape needs six.
            while (lstBlocks.size() <= index) {
                engine::GameObject* copy = objBlockTemplate.Instantiate(&gameObject());
                lstBlocks.push_back(copy->GetComponent<TileShapeBlock>());
            }
            TileShapeBlock* cell = lstBlocks[index];
            // Ends a move left from PlayDropAnim, which would pull the cell away from its new
            // place.
            Tweens::Kill(&cell->transform());
            // Needs a positive product: with blockId -1 and an entry of 1 the result is -1 and the
            // cell stays hidden.
            const bool shown = blockId * data.GetData(x, y) > 0;
            cell->gameObject().SetName(fmt::format("Block_{0}-{1}", x, y));
            cell->gameObject().SetActive(shown);
            cell->SetPos(
                x, y,
                {s * static_cast<float>(-w / 2 + x) + ox, s * static_cast<float>(h / 2 - y) + oy});
            if (shown) {
                cell->SetImage(blockImage, blockId);
                lstViewBlocks.push_back(cell);
            }
            // The top left cell is the reference point even when it is hidden.
            if (x == 0 && y == 0) firstBlock = &cell->gameObject();
        }
    }

    gameObject().SetActive(true);
    Tweens::Kill(&transform());
    // Pops in from nothing to 1.2 in 0.2 seconds, then settles at 1.0 in 0.12. The delay equals
    // the first duration, so the two tweens do not overlap.
    transform().SetLocalScale({0, 0, 0});
    Tweens::DOScale(transform(), 1.2f, 0.2f);
    Tweens::DOScale(transform(), 1.0f, 0.12f).SetDelay(0.2f);
    objEffect->SetActive(true);

    if (TileGloble::gameMode() == GameMode::Journey) {
        if (const auto item = Rules::JourneyRules::PickShapeItem(
                TileGloble::collectItems, static_cast<int>(lstViewBlocks.size()),
                engine::Random::Shared())) {
            // The picked index counts shown cells only, since the size of lstViewBlocks was passed
            // in.
            TileShapeBlock* cell = lstViewBlocks[static_cast<size_t>(item->cell)];
            cell->SetImage(blocks.GetImage(item->itemId), item->itemId);
        }
    }
}

void TileShape::HideShape() {
    TakeRestPose();
    for (TileShapeBlock* cell : lstBlocks) cell->gameObject().SetActive(false);
    lstViewBlocks.clear();
    shapeData = nullptr;
    // Stopped before the pose is reset, or a running animation would go on changing it.
    Tweens::Kill(&transform());
    gameObject().SetActive(false);
    transform().SetLocalPosition(basePos);
    transform().SetLocalScale(baseScale);
}

void TileShape::TryDrop() {
    for (TileShapeBlock* cell : lstViewBlocks)
        if (cell->tryDropBlock) cell->tryDropBlock->TryDrop(cell->sprite());
}

void TileShape::OnPointerDown(engine::PointerEventData& eventData) {
    // A press counts only when the first touch has just begun. With no touches, as with a mouse,
    // it passes.
    if (engine::Input::touchCount() > 0 &&
        engine::Input::GetTouch(0).phase != engine::TouchPhase::Began)
        return;
    if (TileGloble::gameStatus() != GameStatus::Playing) return;
    DoBeginDrag(eventData.position);
}

void TileShape::DoBeginDrag(engine::Vector2 screenPos) {
    // Checked again because this can be called without going through OnPointerDown.
    if (TileGloble::gameStatus() != GameStatus::Playing || !TileGame::haveInstance()) return;
    gameObject().SetAsLastSibling();
    TileGame::Instance()->SelectShape(*this, {screenPos.x, screenPos.y, 0});
    for (TileShapeBlock* cell : lstViewBlocks) cell->SetShadow(false);
    // The slot's panel belongs to the tray: it would follow the finger, grown, over the board.
    objEffect->SetActive(false);
}

// Each cell flies to its own target block; cells without one stay where they are.
void TileShape::PlayDropAnim(float dropTime, engine::Ease dropEase) {
    for (TileShapeBlock* cell : lstViewBlocks) {
        if (!cell->tryDropBlock) continue;
        Tweens::DOMove(cell->transform(), cell->tryDropBlock->CenterPos(), dropTime)
            .SetEase(dropEase);
    }
}

void TileShape::PlayBackAnim(float backTime, engine::Ease backEase) {
    Tweens::DOLocalMove(transform(), basePos, backTime).SetEase(backEase);
    // Move and scale last equally long, so the end of the scale stands for both. It restores the
    // shadows and panel that DoBeginDrag turned off.
    Tweens::DOScale(transform(), baseScale, backTime).SetEase(backEase).OnComplete([this] {
        for (TileShapeBlock* cell : lstViewBlocks) cell->SetShadow(true);
        objEffect->SetActive(true);
        // Back in its slot, where a scripted player of the window may pick it up again.
        engine::Log::Debug("[Tray] shape back");
    });
}

}  // namespace Tile
