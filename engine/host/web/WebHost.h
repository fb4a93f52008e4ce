#pragma once

#include <deque>
#include <vector>

#include "engine/host/HostOptions.h"
#include "engine/host/sdl/SdlHost.h"

namespace engine {

// The browser build's host: the window backends (SDL on the page's canvas) with their frames
// run from the page's animation frames instead of a loop, the player's files copied to the
// browser's storage after every save, and the page's own input (a cancelled touch, the back
// gesture) passed in.
class WebHost {
public:
    explicit WebHost(HostOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // As SdlHost::Open, then the storage and input hooks; tells the page the game is up.
    bool Open();
    // Hands the frames to the browser; never returns.
    [[noreturn]] void Run();

    // From the page: the touches were taken away (touchcancel), or the back gesture.
    static void CancelTouches();
    static void Back();

    // What each animation frame's callback took (ms, update and GL submission, without the
    // browser's compositing) since the last call, oldest first; the newest kMaxFrameWork kept.
    static std::vector<double> TakeFrameWork();

private:
    static constexpr size_t kMaxFrameWork = 1024;

    static void Frame(void* self);

    SdlHost host_;
    std::deque<double> frameWork_;
};

}  // namespace engine
