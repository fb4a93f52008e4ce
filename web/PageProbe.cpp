// What the page and its browser test ask the running game: its state as the script runner's
// dump has it, where things are (in the canvas's drawable pixels from its top left), its sound
// switches and what its frames cost.
#include <emscripten/emscripten.h>

#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/RectTransform.h"
#include "engine/host/TestHost.h"
#include "engine/host/web/WebHost.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/media/AudioManager.h"
#include "src/media/AudioSource.h"
#include "src/persistence/GameSettings.h"
#include "src/persistence/SettingsBool.h"
#include "src/script/Script.h"
#include "src/script/ScriptRunner.h"
#include "src/script/StateDump.h"

namespace {

std::string g_answer;

// Screen points count up from the viewport's bottom left; the page counts down from the
// canvas's top left.
const char* Point(engine::Vector2 screen) {
    const engine::Vector2 window = engine::Camera::ScreenToWindow(screen);
    g_answer = fmt::format("{{\"x\":{0:.1f},\"y\":{1:.1f}}}", window.x, window.y);
    return g_answer.c_str();
}

const Tile::TileShape* Offered(int slot) {
    if (!Tile::TileShapes::haveInstance() || slot < 0 || slot > 2) return nullptr;
    const Tile::TileShape* shape = Tile::TileShapes::Instance()->shapes[slot];
    return shape && shape->offered() && !shape->Blocks().empty() ? shape : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tilevo_state() {
    g_answer = Tile::Script::StateDump::Now().dump();
    return g_answer.c_str();
}

// Script steps that set the game's state ({"steps": [...]}, docs/script-format.md), for the
// page's tests: "" when every step applied, else what went wrong.
EMSCRIPTEN_KEEPALIVE const char* tilevo_apply(const char* script) {
    try {
        for (const Tile::Script::Step& step : Tile::Script::ParseScript(script).steps)
            if (!Tile::Script::ApplyStateStep(step))
                throw std::runtime_error("only player, undo, board, tray and journey steps apply");
        g_answer.clear();
    } catch (const std::exception& e) {
        g_answer = e.what();
    }
    return g_answer.c_str();
}

// The topmost active object of that name; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tilevo_locate(const char* name) {
    try {
        return Point(engine::TestHost::ScreenCenterOf(name));
    } catch (const std::runtime_error&) {
        return "";
    }
}

// The first block of the shape in a tray slot, where a finger picks it up; "" for none.
EMSCRIPTEN_KEEPALIVE const char* tilevo_locate_shape(int slot) {
    const Tile::TileShape* shape = Offered(slot);
    if (!shape) return "";
    return Point(
        engine::RectTransformUtility::ScreenBounds(shape->Blocks().front()->transform()).center());
}

// Where the first cell of that slot's shape is now (it trails the finger while dragged).
EMSCRIPTEN_KEEPALIVE const char* tilevo_locate_first_cell(int slot) {
    const Tile::TileShape* shape = Offered(slot);
    if (!shape) return "";
    return Point(engine::Camera::WorldToScreenPoint(shape->firstBlockPos()));
}

// The centre of board cell (x, y), x from the left and y from the top; "" off the board.
EMSCRIPTEN_KEEPALIVE const char* tilevo_locate_cell(int x, int y) {
    if (!Tile::TileBoard::haveInstance()) return "";
    const Tile::TileBlock* cell = Tile::TileBoard::Instance()->GetBlock(x, y);
    if (!cell) return "";
    return Point(engine::Camera::WorldToScreenPoint(cell->CenterPos()));
}

// The settings' two switches as kept in the player's settings, and whether the music loop is
// playing now.
EMSCRIPTEN_KEEPALIVE const char* tilevo_audio() {
    const bool playing = FrameWork::AudioManager::haveInstance() &&
                         FrameWork::AudioManager::Instance()->BgmAudio &&
                         FrameWork::AudioManager::Instance()->BgmAudio->isPlaying();
    g_answer = fmt::format("{{\"sound\":{0},\"music\":{1},\"musicPlaying\":{2}}}",
                           FrameWork::GameSettings::audioEnabled().value(),
                           FrameWork::GameSettings::bgmEnabled().value(), playing);
    return g_answer.c_str();
}

// The frames' own work since the last call, in ms (engine::WebHost::TakeFrameWork).
EMSCRIPTEN_KEEPALIVE const char* tilevo_frame_work() {
    g_answer = fmt::format("[{0:.3f}]", fmt::join(engine::WebHost::TakeFrameWork(), ","));
    return g_answer.c_str();
}
}
