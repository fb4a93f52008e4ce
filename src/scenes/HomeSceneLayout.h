#pragma once

namespace Tile::Scenes {

inline constexpr const char* kHomeScene = "Home";
// The empty container of the home screen where the journey carousel goes.
inline constexpr const char* kHomeLevelsObject = "HomeLevels";

// Registers the scene "Home": the home screen (title, best score, the journey carousel's place,
// the journey and classic buttons) with the panel manager and the HomeScene controller.
void RegisterHomeScene();

}  // namespace Tile::Scenes
