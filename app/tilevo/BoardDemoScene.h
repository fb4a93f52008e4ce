#pragma once

namespace tilevo::app {

// "BoardDemo": the game's look in one still scene: HUD with scores and buttons, the 8 x 8
// board with blocks and an item, a tray of three shapes, a target bar and a running timer.
// It is what frame costs are measured on (64 board cells plus a HUD).
inline constexpr const char* kBoardDemoScene = "BoardDemo";
void RegisterBoardDemoScene();

}  // namespace tilevo::app
