#pragma once

namespace Tile::Script {

class GameHost;

// One scripted drag: a finger goes down on tray slot `slot`'s shape, follows the shape frame
// by frame until its first cell lies over board cell (x, y) and has settled there, stays a few
// frames and lifts. Answers false when the game would not let the shape be picked up (not
// playing); the finger then only taps. Throws ScriptError when the slot is empty, the game
// scene is missing or the shape cannot be brought over the cell.
bool DragShapeToCell(GameHost& game, int slot, int x, int y);

}  // namespace Tile::Script
