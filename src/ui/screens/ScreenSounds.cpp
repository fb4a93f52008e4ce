/*
 * Hands a configured clip's resolved reference to the shared audio manager for playing.
 */
#include "src/ui/screens/ScreenSounds.h"

#include "src/data/AssetRefs.h"
#include "src/media/AudioManager.h"

namespace Tile::UI {

void PlayScreenSound(const AudioRef& clip) {
    FrameWork::AudioManager::Instance()->PlayAudio(clip.Get());
}

}  // namespace Tile::UI
