#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/NullRenderer.h"

namespace engine {

class GameObject;

// A headless host with a manual clock: each frame lasts exactly frameSeconds of real time.
// Creating one starts a fresh process (StaticResets::ResetAll: every registered static, the
// engine's and the game's, put back); destroying it tears the scenes down and detaches its log.
class TestHost {
public:
    explicit TestHost(double frameSeconds = 1.0 / 60.0);
    ~TestHost();

    // What the constructor does, again: every registered static back to a new run of the app,
    // then this host's log, renderer, input and render passes attached. Tests that restart the
    // app mid-test call this rather than StaticResets::ResetAll, which would detach the host.
    void FreshProcess();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    double frameSeconds() const { return frameSeconds_; }
    // One frame.
    void Step();
    void StepFrames(int frames);
    // Whole frames until at least this much real time has passed.
    void Advance(double seconds);

    // What was logged since the host started (or since the last TakeLog).
    CaptureLogSink& log() { return *log_; }

    // The first active object of that name in any loaded scene, or null.
    GameObject* Find(std::string_view name) const;

    // Screen in pixels; the default 1080 x 2160 makes one pixel one canvas unit.
    void SetScreenSize(int width, int height);

    // Scripted touches in screen pixels from the bottom-left; each call is one frame.
    void TouchDown(Vector2 position, int fingerId = 0);
    void TouchMove(Vector2 position, int fingerId = 0);
    void TouchUp(Vector2 position, int fingerId = 0);
    // Down and up over two frames.
    void Tap(Vector2 position, int fingerId = 0);
    // Down at from, `frames` evenly spaced moves ending at to, then up: frames + 2 frames.
    void Drag(Vector2 from, Vector2 to, int frames = 10, int fingerId = 0);
    // The screen centre of the topmost active object with that name (drawing order); throws
    // std::runtime_error naming the object when there is none, which fails the test.
    static Vector2 ScreenCenterOf(std::string_view name);
    void TapObject(std::string_view name);

    // The headless renderer and the draw list of the last frame.
    NullRenderer& renderer() { return *renderer_; }
    const DrawList& drawList() const { return renderer_->lastDrawList(); }

private:
    double frameSeconds_;
    double owedSeconds_ = 0;
    std::shared_ptr<CaptureLogSink> log_;
    std::unique_ptr<NullRenderer> renderer_;
};

}  // namespace engine
