/*
 * Registers the app's scenes by calling each scene's own registration function in turn.
 */
#include "src/scenes/AppScenes.h"

#include "src/scenes/GameScene.h"
#include "src/scenes/HomeSceneLayout.h"
#include "src/scenes/LoadingSceneLayout.h"

namespace Tile::Scenes {

void RegisterAppScenes() {
    RegisterLoadingScene();
    RegisterHomeScene();
    RegisterGameScene();
}

}  // namespace Tile::Scenes
