#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class GameObject;

// A headless host with a manual clock: each frame lasts exactly frameSeconds of real time.
// Creating one starts a fresh process (every engine static put back); destroying it tears the
// scenes down.
class TestHost {
public:
    explicit TestHost(double frameSeconds = 1.0 / 60.0);
    ~TestHost();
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

private:
    double frameSeconds_;
    double owedSeconds_ = 0;
    std::shared_ptr<CaptureLogSink> log_;
};

}  // namespace engine
