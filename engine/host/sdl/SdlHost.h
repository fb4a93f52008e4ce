#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/host/FrameTimeLog.h"
#include "engine/host/HostOptions.h"
#include "engine/host/sdl/SdlEvents.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;
class SdlMixerAudio;

// The window build's main loop: a resizable portrait window with the game letterboxed at
// 1:2, SDL events fed to the engine, one Runtime::Step per frame with the real delta, frames
// paced to the target frame rate (or vsync), and the screenshot and frame log the command
// line asks for.
class SdlHost {
public:
    explicit SdlHost(HostOptions options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Window, renderer, audio (silent when there is no device), engine systems, then the
    // procedural art and sounds. False, logged, when no window can be had.
    bool Open();
    // Frames until the window closes or the screenshot or quit time comes. The exit code: 0,
    // or 1 when the screenshot could not be written.
    int Run();
    // One frame without pacing, for a host whose frames are paced from outside (the page's
    // animation frames); false once the run is over.
    bool Frame();
    // The exit code of a run that is over; the frame-time summary is logged.
    int Finish();

    SdlRenderer& renderer() { return *renderer_; }
    SdlEvents& events() { return events_; }

private:
    void UpdateViewport();
    // The game's screen-sleep setting: "never sleep" keeps the screen saver away.
    void ApplySleepSetting();
    // F12: the frame as a PNG in the data folder's "screenshots", numbered on from the highest
    // already there.
    void SaveKeyScreenshot();
    void Close();

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::future<std::string> audioOpening_;  // taken once the window is up
    std::unique_ptr<SdlMixerAudio> audio_;
    SdlEvents events_;
    FrameTimeLog frames_;
    int exitCode_ = 0;
    double elapsed_ = 0;
    double last_ = -1;  // the previous frame's start; negative before the first
    bool mustPresent_ = true;
    bool presented_ = false;
};

}  // namespace engine
