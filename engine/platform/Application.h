#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// The running app: who it is, opening addresses outside it, pause and resume, and the display
// settings the host applies.
class Application {
public:
    static std::string Version();
    static std::string Identifier();
    static std::string PlatformName();
    // An identifier of this installation: 32 hexadecimal digits drawn once and kept in the
    // preference store ("deviceUniqueIdentifier"), as a phone keeps its per-app device id.
    static std::string DeviceUniqueIdentifier();

    // Hands an http, https or mailto address to the desktop's opener; anything else is refused.
    // True when the opener was started (it reports its own failure later in the log).
    static bool OpenURL(std::string_view url);
    // The program that opens addresses ("xdg-open"); tests point it at a recorder.
    static void SetUrlOpener(std::string program);

    // Raised with true when the app goes to the background and false when it comes back.
    static Event<bool> onPause;
    static bool IsPaused();
    // The host calls this from window focus changes; onPause fires only when the state changes.
    static void SetPaused(bool paused);

    static constexpr int kDefaultFrameRate = -1;  // the platform's own pace
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    // kNeverSleep, kSystemSetting or seconds of inactivity before the screen dims.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void ResetStatics();
};

}  // namespace engine
