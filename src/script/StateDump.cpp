/*
 * Gathers the game's present state into one JSON object whose keys keep the order they are written
 * in. Take and Now share Fields: Take passes the host and the journal cursor, while Now passes
 * null for both, which leaves out "t", "events" and "log". Those last two are consumed as they are
 * read, so the calls to Take on one StateDump split them between its dumps, and Now uses up
 * neither.
 */
#include "src/script/StateDump.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "src/core/PropManager.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShapes.h"
#include "src/script/AdsStep.h"
#include "src/script/GameHost.h"
#include "src/script/JourneyScript.h"
#include "src/script/Script.h"
#include "src/script/ServiceSteps.h"
#include "src/ui/framework/UISystem.h"

namespace Tile::Script {

using nlohmann::ordered_json;

namespace {

// The texts copy the enumerators' spelling, "Droping" included, since they go into the dump as
// they stand. A value outside the enum gives "?".
const char* StatusName(GameStatus status) {
    switch (status) {
        case GameStatus::None:
            return "None";
        case GameStatus::Starting:
            return "Starting";
        case GameStatus::Playing:
            return "Playing";
        case GameStatus::Droping:
            return "Droping";
        case GameStatus::WaitingRevive:
            return "WaitingRevive";
        case GameStatus::End:
            return "End";
    }
    return "?";
}

// Null means there is no board object or it has no data yet. Otherwise there is one string per y,
// from 0 up, in which position x shows Data(x, y).
ordered_json BoardRows() {
    if (!TileBoard::haveInstance() || !TileBoard::Instance()->boardData) return nullptr;
    const auto& board = *TileBoard::Instance()->boardData;
    ordered_json rows = ordered_json::array();
    for (int y = 0; y < board.boardSize(); ++y) {
        std::string row;
        for (int x = 0; x < board.boardSize(); ++x) row += CellChar(board.Data(x, y));
        rows.push_back(row);
    }
    return rows;
}

ordered_json TrayIds() {
    if (!TileShapes::haveInstance()) return nullptr;
    const TileShapes& tray = *TileShapes::Instance();
    return ordered_json::array({tray.GetShapeId(0), tray.GetShapeId(1), tray.GetShapeId(2)});
}

// The live count wins once PropManager exists. Before that the stored preference is read, under
// the same key the undo step writes, so a dump before the start already shows that step's count.
int UndoCount() {
    if (PropManager::haveInstance()) return PropManager::Instance()->revokeNum();
    return engine::Preferences::GetInt(PropManager::kRevokeKey, 0);
}

// Without a UI system this is an empty list, not null. The null test on a panel comes first
// because both the call and typeid dereference it.
ordered_json ShowingPanels() {
    ordered_json names = ordered_json::array();
    if (!UIFrame::UISystem::haveInstance()) return names;
    for (UIFrame::UIPanel* panel : UIFrame::UISystem::Instance()->Panels())
        if (panel && panel->IsShowing()) names.push_back(UIFrame::CatalogueName(typeid(*panel)));
    return names;
}

// Takes the lines out of the host's log, so a second call straight after finds just what was
// logged in between.
ordered_json LogSince(GameHost& game) {
    ordered_json lines = ordered_json::array();
    for (const auto& line : game.host().log().TakeLines()) lines.push_back(line.text);
    return lines;
}

}  // namespace

ordered_json StateDump::Take(GameHost& game, const std::string& label) {
    return Fields(&game, &_events, label);
}

ordered_json StateDump::Now() {
    return Fields(nullptr, nullptr, "now");
}

// Either pointer may be null, and its keys are then absent, not null. The time is rounded to three
// decimals: 12.34567 s becomes 12346 ms and is written as 12.346.
ordered_json StateDump::Fields(GameHost* game, EventJournalCursor* events,
                               const std::string& label) {
    ordered_json dump;
    dump["label"] = label;
    // Milliseconds are enough to tell frames apart and keep the line short.
    if (game) dump["t"] = std::round(game->seconds() * 1000) / 1000;
    dump["scene"] = engine::SceneManager::GetActiveScene().name();
    dump["mode"] = ToString(TileGloble::gameMode());
    dump["status"] = StatusName(TileGloble::gameStatus());
    dump["score"] = TileGloble::NowScore();
    dump["best"] = TileGloble::BestScore();
    dump["combo"] = TileGloble::ComboNum();
    dump["board"] = BoardRows();
    dump["tray"] = TrayIds();
    dump["undo"] = UndoCount();
    dump["panels"] = ShowingPanels();
    dump["notifications"] = ScheduledNotifications();
    dump["queue"] = StoredStageReports();
    if (events) dump["events"] = events->Take();
    if (game) dump["log"] = LogSince(*game);
    AddJourneyKeys(dump);
    dump["ad"] = AdOnScreen();
    return dump;
}

}  // namespace Tile::Script
