/*
 * Plays a finger that drags a tray shape until its first block lies over a chosen board cell. It
 * is a feedback loop: each pass measures on screen how far the block is from the cell and moves
 * the finger by a corrected step, so the offset between finger and held shape need not be known. A
 * true result does not tell whether the shape was placed.
 */
#include "src/scenes/script/FingerDrag.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/scenes/script/GameHost.h"
#include "src/scenes/script/Script.h"

namespace Tile::Script {

using engine::Camera;
using engine::Vector2;

namespace {

constexpr int kMaxFrames = 240;       // four game seconds of following
constexpr int kSettledFrames = 3;     // frames the first cell must stay near the centre
constexpr int kHoldFrames = 3;        // still frames before the finger lifts
constexpr float kMaxStepPixels = 48;  // a finger's move per frame
constexpr float kNudgePixels = 0.5f;  // keeps the touch moving so the hit test runs each frame

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

// The opening checks throw before any touch starts, and each exit after TouchDown lifts the finger
// first, so the next step does not begin with one held down. False means that the touch did not
// pick up the shape.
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

    const Vector2 target = Camera::WorldToScreenPoint(cell->CenterPos());
    const float tolerance = 0.1f * static_cast<float>(TileBoard::Instance()->blockSize) *
                            Camera::pixelsPerUnit() * 0.005f;
    // Frames needed to cover selectedTime, rounded up, plus one: 0.11 s at 60 frames a second
    // gives 7 + 1 = 8. The finger is not lifted over the cell before then, even if the block
    // already looks settled.
    const int scaleFrames =
        static_cast<int>(std::ceil(controller.selectedTime / host.frameSeconds())) + 1;
    int settled = 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        // The game may take the shape away first (a game over flies it back).
        if (controller.currentShape != shape) {
            host.TouchUp(finger);
            return true;
        }
        const Vector2 error = target - Camera::WorldToScreenPoint(shape->firstBlockPos());
        // One frame outside the tolerance starts the count again, so a shape merely passing over
        // the cell is not released.
        settled = Length(error) < tolerance ? settled + 1 : 0;
        if (settled >= kSettledFrames && frame >= scaleFrames) {
            host.StepFrames(kHoldFrames);
            host.TouchUp(finger);
            return true;
        }
        // A held shape moves dragScale times as far as the finger, so the error is divided by it.
        // An error of 300 pixels at scale 1.5 asks for 200, which is cut to 48 in the same
        // direction.
        Vector2 step = error * (1.0f / controller.dragScale);
        if (const float length = Length(step); length > kMaxStepPixels)
            step = step * (kMaxStepPixels / length);
        else if (length < kNudgePixels)
            step = {frame % 2 ? kNudgePixels : -kNudgePixels, 0};
        finger = finger + step;
        host.TouchMove(finger);
    }
    host.TouchUp(finger);
    throw ScriptError(
        fmt::format("slot {0}'s first cell could not be brought over ({1}, {2})", slot, x, y));
}

}  // namespace Tile::Script
