/*
 * Plays the yeah clip once the inherited Show has set its count-up going.
 */
#include "src/ui/screens/UIBestScore.h"

#include "src/data/AudiosConfig.h"
#include "src/ui/screens/ScreenSounds.h"

namespace Tile::UI {

void UIBestScore::OnCountStart() {
    PlayScreenSound(AudiosConfig::Instance().yeah);
}

}  // namespace Tile::UI
