#include "engine/host/TestHost.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TestHost::TestHost(double frameSeconds)
    : frameSeconds_(frameSeconds), log_(std::make_shared<CaptureLogSink>()) {
    Runtime::ResetStatics();
    TweenManager::ResetStatics();
    Log::ResetStatics();
    Log::SetSink(log_);
}

TestHost::~TestHost() {
    Runtime::ResetStatics();
    TweenManager::ResetStatics();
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

}  // namespace engine
