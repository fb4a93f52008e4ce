#pragma once

namespace tilevo::app {

// "Gallery": every sprite of the registry with its name, then a button for every sound that
// plays it (the music toggles), in one scrolling view. For reviewing the art and sound.
inline constexpr const char* kGalleryScene = "Gallery";
void RegisterGalleryScene();

}  // namespace tilevo::app
