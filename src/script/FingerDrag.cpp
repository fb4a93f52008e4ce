#include "src/script/FingerDrag.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/script/GameHost.h"
#include "src/script/Script.h"

namespace Tile::Script {

using engine::Camera;
using engine::Vector2;

namespace {

constexpr int kPathFrames = 8;       // the finger's sweep towards the cell
constexpr int kSettleFrames = 2;     // still frames that let the shape catch up with the finger
constexpr int kMaxCorrections = 20;  // small moves once the shape has settled
constexpr int kHoldFrames = 3;       // still frames before the finger lifts
constexpr float kNudgePixels = 0.5f;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

bool DragShapeToCell(GameHost& game, int slot, int x, int y) {
    auto& host = game.host();
    if (!TileShapes::haveInstance() || !TileBoard::haveInstance() || !TileGame::haveInstance())
        throw ScriptError("there is no game scene with a tray and a board (start a game first)");
    TileShape* shape = TileShapes::Instance()->shapes[slot];
    if (!shape || !shape->offered() || shape->Blocks().empty())
        throw ScriptError(fmt::format("tray slot {0} is empty", slot));
    TileGame& controller = *TileGame::Instance();
    const TileBlock* cell = TileBoard::Instance()->GetBlock(x, y);
    if (!cell) throw ScriptError(fmt::format("the board has no cell ({0}, {1})", x, y));

    Vector2 finger =
        engine::RectTransformUtility::ScreenBounds(shape->Blocks().front()->transform()).center();
    host.TouchDown(finger);
    if (controller.currentShape != shape) {
        host.TouchUp(finger);
        return false;
    }
    // The shape follows the finger with a lag and grows to board size as it is picked up, so
    // the finger is steered by where the settled shape's first cell is, not where it passes.
    const Vector2 target = Camera::WorldToScreenPoint(cell->CenterPos());
    const auto error = [&] { return target - Camera::WorldToScreenPoint(shape->firstBlockPos()); };
    const float fingerScale = 1.0f / controller.dragScale;
    const float tolerance = 0.1f * static_cast<float>(TileBoard::Instance()->blockSize) *
                            Camera::pixelsPerUnit() * engine::Canvas::kWorldUnitsPerCanvasUnit;
    // The game may take the shape away at any frame (a game over flies it back).
    const auto lost = [&] { return controller.currentShape != shape; };
    const auto lift = [&] {
        host.TouchUp(finger);
        return true;
    };

    const Vector2 from = finger;
    const Vector2 goal = finger + error() * fingerScale;
    for (int i = 1; i <= kPathFrames; ++i) {
        finger = Vector2::LerpUnclamped(from, goal, static_cast<float>(i) / kPathFrames);
        host.TouchMove(finger);
        if (lost()) return lift();
    }
    const int pickUpFrames =
        static_cast<int>(std::ceil(controller.selectedTime / host.frameSeconds()));
    host.StepFrames(std::max(0, pickUpFrames - kPathFrames));
    for (int i = 0; i < kMaxCorrections && !lost(); ++i) {
        host.StepFrames(kSettleFrames);
        if (lost()) break;
        const Vector2 e = error();
        if (Length(e) < tolerance) {
            // One more move, so the hit test runs with the shape where it now rests.
            finger = finger + Vector2{kNudgePixels, 0};
            host.TouchMove(finger);
            host.StepFrames(kHoldFrames);
            return lift();
        }
        finger = finger + e * fingerScale;
        host.TouchMove(finger);
    }
    if (lost()) return lift();
    host.TouchUp(finger);
    throw ScriptError(
        fmt::format("slot {0}'s first cell could not be brought over ({1}, {2})", slot, x, y));
}

}  // namespace Tile::Script
