/*
 * Deals shapes into the three tray slots and decides when none of them fits the board.
 * lstViewShapes lists the slots still waiting to be placed: dealing fills it, OnShapeDrop takes
 * slots out, RefreshShapes deals again once it is empty, and CheckCanDrop tests what is left. The
 * slots themselves keep their order, so a slot's index is also its place in the record that
 * RecordTray writes.
 */
#include "src/core/TileShapes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/ShapeData.h"
#include "src/logic/ShapeDatas.h"
#include "src/rules/ReviveRules.h"

namespace Tile {

namespace {

// The signal a scripted player of the window waits for before it reaches for a shape.
void DebugOffer(size_t shown) {
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(fmt::format("[Tray] offer: {0} shapes", shown));
}

}  // namespace

void TileShapes::Awake() {
    Logic::ShapeDatas::Init();
    objNoSpace->SetActive(false);
}

void TileShapes::RandomShapes() {
    lstViewShapes.clear();
    const auto ids =
        Logic::RandomShapeRule::RandomShape(TileGloble::NowScore(), TileGloble::ComboNum());
    for (size_t k = 0; k < shapes.size() && k < ids.size(); ++k) {
        const auto* data = Logic::ShapeDatas::Get(ids[k]);
        if (!data) continue;
        shapes[k]->SetShapeData(*data, -1);
        lstViewShapes.push_back(shapes[k]);
    }
    DebugOffer(lstViewShapes.size());
    RecordTray();
}

void TileShapes::SetShapes(const std::vector<int>& shapeIds) {
    // A new tray (a resume, an undo) voids the verdict that nothing fits.
    objNoSpace->SetActive(false);
    lstViewShapes.clear();
    for (size_t k = 0; k < shapes.size(); ++k) {
        // A short list leaves the rest of the tray empty: {7} gives the ids 7, 0, 0, and the two
        // zeros hide their slots. An id that Get finds nothing for hides its slot too.
        const int id = k < shapeIds.size() ? shapeIds[k] : 0;
        const auto* data = id > 0 ? Logic::ShapeDatas::Get(id) : nullptr;
        if (!data) {
            shapes[k]->HideShape();
            continue;
        }
        shapes[k]->SetShapeData(*data, -1);
        lstViewShapes.push_back(shapes[k]);
    }
    DebugOffer(lstViewShapes.size());
    RecordTray();
}

void TileShapes::SetGuideShape(int shapeId, int shapeBlockId) {
    lstViewShapes.clear();
    shapes[0]->HideShape();
    shapes[2]->HideShape();
    shapes[1]->SetShapeData(shapeId, shapeBlockId);
    lstViewShapes.push_back(shapes[1]);
}

void TileShapes::OnShapeDrop(TileShape& curShape) {
    // Hiding comes before RecordTray, which asks offered() of each slot and does not look at
    // lstViewShapes.
    curShape.HideShape();
    std::erase(lstViewShapes, &curShape);
    RecordTray();
}

void TileShapes::OnRestart() {
    for (TileShape* s : lstViewShapes) s->HideShape();
    lstViewShapes.clear();
    objNoSpace->SetActive(false);
}

void TileShapes::OnRevive() {
    const auto& ids = Rules::ReviveRules::kReviveShapes;
    lstViewShapes.clear();
    for (size_t k = 0; k < shapes.size() && k < ids.size(); ++k) {
        shapes[k]->SetShapeData(ids[k], -1);
        lstViewShapes.push_back(shapes[k]);
    }
    objNoSpace->SetActive(false);
    DebugOffer(lstViewShapes.size());
    RecordTray();
}

bool TileShapes::RefreshShapes() {
    // The whole tray must be used up before a new deal; true tells the caller that one took place.
    if (!lstViewShapes.empty()) return false;
    RandomShapes();
    return true;
}

bool TileShapes::CheckCanDrop() {
    // An empty tray is no loss, just a tray waiting for RefreshShapes.
    if (lstViewShapes.empty()) return true;
    const TileBoard* board = TileBoard::Instance();
    for (const TileShape* s : lstViewShapes)
        if (board->CheckCanDrop(*s)) return true;
    objNoSpace->SetActive(true);
    return false;
}

void TileShapes::RecordTray() const {
    if (TileGloble::gameMode() != GameMode::Classic) return;
    auto& shapesRecord = TileGloble::PlayerData().playing.shapes;
    if (!shapesRecord) shapesRecord = std::vector<int>(3, 0);
    // Places are kept, so shapes 4 and 9 around a used middle slot are stored as 4, 0, 9, the form
    // SetShapes reads back.
    for (int i = 0; i < 3; ++i) (*shapesRecord)[static_cast<size_t>(i)] = GetShapeId(i);
}

int TileShapes::GetShapeId(int index) const {
    if (index < 0 || index >= static_cast<int>(shapes.size())) return 0;
    const TileShape* s = shapes[static_cast<size_t>(index)];
    return s && s->offered() ? s->Data()->shapeId : 0;
}

}  // namespace Tile
