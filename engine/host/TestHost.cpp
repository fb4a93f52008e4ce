#include "engine/host/TestHost.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RenderSystem.h"

namespace engine {

// A new host is a fresh process: every registered static starts over. The log sink and the
// renderer are not statics of a class; they are attached after the reset, and the reset of
// the scene tree runs before the renderer goes so that no object outlives what it draws with.
TestHost::TestHost(double frameSeconds)
    : frameSeconds_(frameSeconds),
      log_(std::make_shared<CaptureLogSink>()),
      renderer_(std::make_unique<NullRenderer>()) {
    FreshProcess();
}

void TestHost::FreshProcess() {
    StaticResets::ResetAll();
    Log::SetSink(log_);
    Renderer::SetCurrent(renderer_.get());
    EventSystem::Install();  // input first, then pointer events
    TweenManager::Install();
    RenderSystem::Install();
}

// The host's own parts go with it: the scene tree before the renderer it draws with, and the
// log sink. Other statics stay readable until the next host starts a fresh process.
TestHost::~TestHost() {
    Runtime::ResetStatics();
    TweenManager::ResetStatics();
    Renderer::SetCurrent(nullptr);
    Log::ResetStatics();
}

void TestHost::Step() {
    Runtime::Step(frameSeconds_);
}

void TestHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void TestHost::Advance(double seconds) {
    owedSeconds_ += seconds;
    // Round to the nearest frame count so 1.0 s at 60 fps is exactly 60 frames.
    auto frames = static_cast<int>(std::floor(owedSeconds_ / frameSeconds_ + 1e-6));
    owedSeconds_ -= frames * frameSeconds_;
    if (owedSeconds_ < 0) owedSeconds_ = 0;
    StepFrames(frames);
}

GameObject* TestHost::Find(std::string_view name) const {
    return GameObject::FindActive(name);
}

void TestHost::SetScreenSize(int width, int height) {
    Screen::SetResolution(width, height);
    Camera::SetWindowSize(width, height);
}

void TestHost::TouchDown(Vector2 position, int fingerId) {
    Input::FeedTouchDown(fingerId, position);
    Step();
}

void TestHost::TouchMove(Vector2 position, int fingerId) {
    Input::FeedTouchMove(fingerId, position);
    Step();
}

void TestHost::TouchUp(Vector2 position, int fingerId) {
    Input::FeedTouchUp(fingerId, position);
    Step();
}

void TestHost::Tap(Vector2 position, int fingerId) {
    TouchDown(position, fingerId);
    TouchUp(position, fingerId);
}

void TestHost::Drag(Vector2 from, Vector2 to, int frames, int fingerId) {
    TouchDown(from, fingerId);
    for (int i = 1; i <= frames; ++i)
        TouchMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames), fingerId);
    TouchUp(to, fingerId);
}

Vector2 TestHost::ScreenCenterOf(std::string_view name) {
    // The topmost match: canvases from the top down, later objects in a tree above earlier.
    const GameObject* found = nullptr;
    const auto& canvases = Canvas::RootCanvases();
    for (size_t i = canvases.size(); i-- > 0 && !found;) {
        canvases[i]->gameObject().Walk([&](GameObject& go) {
            if (go.activeInHierarchy() && go.name() == name) found = &go;
        });
    }
    if (!found) found = GameObject::FindActive(name);
    if (!found) {
        throw std::runtime_error("TestHost: no active object named \"" + std::string(name) + "\"");
    }
    return RectTransformUtility::ScreenBounds(found->transform()).center();
}

void TestHost::TapObject(std::string_view name) {
    Tap(ScreenCenterOf(name));
}

}  // namespace engine
