/*
 * Builds the 8 x 8 grid of cell views and keeps a logical board in step with it. During play the
 * views lead: a drag paints a preview on them, a drop writes block ids into them, and UpdateData
 * copies those ids to boardData. While a shape moves, OnShapeDrag runs again for new cells; the
 * drag then ends in OnShapeDrop, which keeps the preview, or in CancelLightingBlocks, which undoes
 * it. After a drop the caller runs CheckAndBreakLines and then UpdateData, so that the copy is
 * taken once the lines are broken.
 */
#include "src/core/TileBoard.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "src/core/BoardEffects.h"
#include "src/core/HubGameInputs.h"
#include "src/core/TileBlock.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/data/BlocksConfig.h"
#include "src/data/LevelData.h"
#include "src/logic/BoardMask.h"
#include "src/logic/RandomShapeRule.h"
#include "src/rules/LineRules.h"

namespace Tile {

bool TileBoard::CheckRefs() const {
    return engine::Check::Refs("TileBoard", {{"TileBoard.boardEffects", boardEffects},
                                             {"TileBoard.boardContent", boardContent},
                                             {"TileBoard.gridLayoutGroup", gridLayoutGroup}});
}

void TileBoard::Awake() {
    CreateBoard();
}

// The flag is set before the template is checked, so a build that stopped for want of a template
// or content is not tried again. boardData exists in either case.
void TileBoard::CreateBoard() {
    if (_created) return;
    _created = true;
    boardData = std::make_shared<Logic::BoardData>(8);
    if (!blockTemplate_8x8.valid() || !boardContent) {
        engine::Log::Error("[TileBoard] board built without a cell template or content");
        return;
    }
    const auto& fillFull = Logic::BoardData::fillFullData();
    // Cells are added row by row with x running fastest, and the grid layout places them: the
    // ninth cell created is x 0, y 1.
    for (int y = 0; y < boardSize; ++y) {
        for (int x = 0; x < boardSize; ++x) {
            engine::GameObject* cell = blockTemplate_8x8.Instantiate(boardContent);
            // The first cell's width replaces the default blockSize, by which TileGame scales a
            // picked-up shape.
            if (x == 0 && y == 0) blockSize = static_cast<int>(cell->transform().size().x);
            cell->SetName(fmt::format("Block_{0}-{1}", x, y));
            auto* block = cell->GetComponent<TileBlock>();
            _blocks(x, y) = block;
            block->boardPos = {x, y};
            block->fillFullImage->SetSprite(BlocksConfig::Instance().GetImage(fillFull.Data(x, y)));
        }
    }
    // Cell positions are needed before the first layout pass of the frame.
    gridLayoutGroup->Rebuild();
    AttachRuleInputs();
    Logic::RandomShapeRule::Init(*boardData);
}

// Reads the ids back from the views and recounts fillBlocks from zero, so it must follow a change
// to the cells before fillBlocks is used. A missing view counts as empty.
void TileBoard::UpdateData() {
    fillBlocks = 0;
    for (int x = 0; x < boardSize; ++x) {
        for (int y = 0; y < boardSize; ++y) {
            const int id = _blocks(x, y) ? _blocks(x, y)->blockID : 0;
            // The logical board stores bytes, so an id above 255 is held at 255 instead of
            // wrapping round to a small one.
            boardData->Data(x, y) = static_cast<uint8_t>(std::clamp(id, 0, 255));
            if (id != 0) ++fillBlocks;
        }
    }
}

void TileBoard::ClearBoard() {
    for (int x = 0; x < boardSize; ++x)
        for (int y = 0; y < boardSize; ++y)
            if (_blocks(x, y)) _blocks(x, y)->HideBlock(false);
    boardData->Clear();
}

// Off-board coordinates give null, which lets callers test a shape's cells without checking the
// range first.
TileBlock* TileBoard::GetBlock(int x, int y) const {
    if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) return nullptr;
    return _blocks(x, y);
}

// Moves the preview to the cell under the shape's first block and returns whether the shape fits
// there. The old preview goes first, so a refusal leaves no cell lit. Cells are only gathered in
// the loop, and the shape paints them once all have proved free.
bool TileBoard::OnShapeDrag(TileShape& curShape, TileBlock& hitBlock) {
    CancelLightingBlocks();
    const auto* data = curShape.Data();
    if (!data) return false;
    const int bx = hitBlock.boardPos.x;
    const int by = hitBlock.boardPos.y;
    // A shape 3 wide fits with its corner at x 5 (5 + 3 = 8) but not at x 6.
    if (bx + data->sizeX > boardSize || by + data->sizeY > boardSize) return false;
    for (TileShapeBlock* cell : curShape.Blocks()) {
        TileBlock* target = GetBlock(bx + cell->cellX, by + cell->cellY);
        if (!target || target->blockID != 0) {
            _lstLightingBlocks.clear();
            return false;
        }
        _lstLightingBlocks.push_back(target);
        cell->tryDropBlock = target;
    }
    curShape.TryDrop();

    std::vector<int> rows;
    std::vector<int> cols;
    // The new preview already counts as filled here, so these are the lines this drop would
    // complete.
    if (!CheckFullLines(rows, cols)) return true;
    auto highlight = [&](TileBlock* b) {
        // Preview cells already show the shape's picture, and ids above 99 keep their own, so just
        // the ids 1 to 99 are repainted.
        if (b->isTryDrop || b->blockID < 1 || b->blockID > 99) return;
        // A cell where a full row and a full column cross comes up twice and must be listed once.
        if (std::find(_lstTryFillBlocks.begin(), _lstTryFillBlocks.end(), b) !=
            _lstTryFillBlocks.end())
            return;
        b->TryFill(curShape.blockImage, -1);
        _lstTryFillBlocks.push_back(b);
    };
    for (int y : rows)
        for (int x = 0; x < boardSize; ++x) highlight(_blocks(x, y));
    for (int x : cols)
        for (int y = 0; y < boardSize; ++y) highlight(_blocks(x, y));
    return true;
}

// Puts back the pictures of highlighted cells and empties the previewed ones. Clearing both lists
// makes a second call harmless.
void TileBoard::CancelLightingBlocks() {
    for (TileBlock* b : _lstTryFillBlocks) b->BackFill(-1);
    for (TileBlock* b : _lstLightingBlocks) b->HideBlock(false);
    _lstTryFillBlocks.clear();
    _lstLightingBlocks.clear();
}

// Turns the preview into real blocks, using the targets that the last successful OnShapeDrag left
// in the shape's cells.
void TileBoard::OnShapeDrop(TileShape& curShape) {
    for (TileShapeBlock* cell : curShape.Blocks()) {
        if (!cell->tryDropBlock) continue;
        cell->tryDropBlock->SetBlockImage(cell->sprite(), cell->blockId);
        cell->tryDropBlock->ShowLight();
    }
    // The lists are emptied without undoing anything: a later CancelLightingBlocks would otherwise
    // hide the blocks just placed.
    _lstLightingBlocks.clear();
    _lstTryFillBlocks.clear();
}

// Packs the board into one bit per cell and lets LineRules find the lines. Both vectors are
// overwritten, and the result is true when either has an entry.
bool TileBoard::CheckFullLines(std::vector<int>& fullRow, std::vector<int>& fullCol) const {
    // A previewed cell counts as filled, so the preview lights the lines the drop would clear.
    uint64_t filled = 0;
    for (int x = 0; x < boardSize; ++x)
        for (int y = 0; y < boardSize; ++y) {
            const TileBlock* b = _blocks(x, y);
            if (b && (b->blockID != 0 || b->isTryDrop))
                filled |= 1ull << Logic::BoardMask::Bit(x, y);
        }
    Rules::FullLines full = Rules::LineRules::Find(filled, boardSize);
    fullRow = std::move(full.rows);
    fullCol = std::move(full.cols);
    return !fullRow.empty() || !fullCol.empty();
}

// Returns rows plus columns broken, so two rows and one column give 3. The item list is emptied
// before the early return, so a drop without lines leaves no items from the last one.
int TileBoard::CheckAndBreakLines(int blockId, engine::Vector3& scorePos) {
    lstCollectItems.clear();
    std::vector<int> rows;
    std::vector<int> cols;
    if (!CheckFullLines(rows, cols)) return 0;
    const TemplateRef* effectRef = BlocksConfig::Instance().GetClearEffect(blockId);
    const engine::Prefab* effect =
        effectRef ? engine::PrefabRegistry::Find(effectRef->name) : nullptr;
    auto clearCell = [this](TileBlock* b) {
        if (b->blockID > 100) lstCollectItems.push_back({b->blockID, b->CenterPos()});
        b->HideBlock(true);
    };
    for (int y : rows) {
        for (int x = 0; x < boardSize; ++x) clearCell(_blocks(x, y));
        if (effect) boardEffects->ShowRowEffect(y, *effect);
    }
    for (int x : cols) {
        for (int y = 0; y < boardSize; ++y) clearCell(_blocks(x, y));
        if (effect) boardEffects->ShowColEffect(x, *effect);
    }
    // With several columns the score moves to the middle between the first and last of them, and
    // several rows do the same for y. On an axis with fewer than two lines the caller's position
    // stays.
    if (cols.size() >= 2)
        scorePos.x =
            (_blocks(cols.front(), 0)->CenterPos().x + _blocks(cols.back(), 0)->CenterPos().x) / 2;
    if (rows.size() >= 2)
        scorePos.y =
            (_blocks(0, rows.front())->CenterPos().y + _blocks(0, rows.back())->CenterPos().y) / 2;
    return static_cast<int>(rows.size() + cols.size());
}

bool TileBoard::CheckCanDrop(const TileShape& shape, int startX, int startY) const {
    const auto* data = shape.Data();
    if (!data) return false;
    if (startX + data->sizeX > boardSize || startY + data->sizeY > boardSize) return false;
    for (const TileShapeBlock* cell : shape.Blocks()) {
        const TileBlock* b = GetBlock(startX + cell->cellX, startY + cell->cellY);
        if (!b || b->blockID >= 1) return false;
    }
    return true;
}

// Tries each start cell until one fits. The shape is tested as it stands, without turning it.
bool TileBoard::CheckCanDrop(const TileShape& shape) const {
    for (int x = 0; x < boardSize; ++x)
        for (int y = 0; y < boardSize; ++y)
            if (CheckCanDrop(shape, x, y)) return true;
    return false;
}

// Fades the rows in from the highest y to 0, pauses, then fades them out from 0 up. On 8 rows that
// is 8 + 1 + 8 = 17 waits, or 1.7 seconds at 0.1 each, before onComplete runs.
engine::Routine TileBoard::IE_FillFull(float deltaTime, std::function<void()> onComplete) {
    auto fadeRow = [this, deltaTime](int y, float alpha) {
        for (int x = 0; x < boardSize; ++x)
            if (auto* img = _blocks(x, y) ? _blocks(x, y)->fillFullImage : nullptr) {
                // A fade still running on this picture would pull against the new one.
                engine::Tweens::Kill(img);
                engine::Tweens::DOFade(img, alpha, deltaTime);
            }
    };
    for (int y = boardSize - 1; y >= 0; --y) {
        fadeRow(y, 1);
        co_await engine::WaitForSeconds(deltaTime);
    }
    co_await engine::WaitForSeconds(deltaTime);
    for (int y = 0; y < boardSize; ++y) {
        fadeRow(y, 0);
        co_await engine::WaitForSeconds(deltaTime);
    }
    if (onComplete) onComplete();
}

// Writes the views and boardData together but leaves fillBlocks alone until the next UpdateData.
void TileBoard::FillBoard(const Logic::BoardData& data) {
    for (int x = 0; x < boardSize; ++x) {
        for (int y = 0; y < boardSize; ++y) {
            const int v = data.Data(x, y);
            if (_blocks(x, y)) _blocks(x, y)->SetBlockId(v);
            boardData->Data(x, y) = static_cast<uint8_t>(v);
        }
    }
}

void TileBoard::FillLevel(const LevelData& levelData) {
    const auto& blocks = BlocksConfig::Instance();
    std::set<int> unknown;
    for (int x = 0; x < boardSize; ++x) {
        for (int y = 0; y < boardSize; ++y) {
            // The map is stored row by row: x 3, y 2 is entry 19. Cells past the end of a short
            // map are empty.
            const size_t i = static_cast<size_t>(y * 8 + x);
            int v = i < levelData.Map.size() ? levelData.Map[i] : 0;
            // A value the block configuration cannot draw would be a filled cell nobody sees.
            if (v != 0 && !(v < 100 ? !!blocks.GetBlockData(v) : !!blocks.GetBlockItem(v))) {
                // The set names each bad value once in the warning, however many cells hold it.
                unknown.insert(v);
                v = 0;
            }
            if (_blocks(x, y)) _blocks(x, y)->SetBlockId(v);
        }
    }
    if (!unknown.empty())
        engine::Log::Warning(fmt::format(
            "[TileBoard] level {0}: map values {1} are neither colours nor items, drawn empty",
            levelData.Id, fmt::join(unknown, ", ")));
    UpdateData();
}

}  // namespace Tile
