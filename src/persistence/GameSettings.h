#pragma once

#include "src/persistence/SettingsBool.h"

namespace FrameWork {

// The player's music and sound switches. Music starts off, sound starts on.
class GameSettings {
public:
    static SettingsBool& bgmEnabled();
    static SettingsBool& audioEnabled();
    // Drops both objects; the next access reads the preferences again.
    static void ResetStatics();
};

}  // namespace FrameWork
