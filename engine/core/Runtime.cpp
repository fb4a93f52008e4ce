#include "engine/core/Runtime.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
bool g_inFrame = false;

struct FrameGuard {
    FrameGuard() { g_inFrame = true; }
    ~FrameGuard() { g_inFrame = false; }
};
}  // namespace

void Runtime::Step(double realDeltaSeconds) {
    {
        FrameGuard guard;
        Time::BeginFrame(realDeltaSeconds);
        MainThread::Drain();
        onEarlyUpdate().Invoke();
        ComponentLifecycle::StartPass();
        ComponentLifecycle::UpdatePass();
        RoutineRunner::Step();
        onLateUpdate().Invoke();
        ComponentLifecycle::LateUpdatePass();
        onRender().Invoke();
        ComponentLifecycle::ProcessDestroys();
    }
    SceneManager::ProcessPendingLoads();
}

bool Runtime::InFrame() {
    return g_inFrame;
}

Event<>& Runtime::onEarlyUpdate() {
    static Event<> e;
    return e;
}

Event<>& Runtime::onLateUpdate() {
    static Event<> e;
    return e;
}

Event<>& Runtime::onRender() {
    static Event<> e;
    return e;
}

void Runtime::ResetStatics() {
    SceneManager::ResetStatics();
    RoutineRunner::ResetStatics();
    MainThread::ResetStatics();
    Time::ResetStatics();
}

}  // namespace engine

// The scene tree with its routines, queued work and clock: scenes, routines, the main-thread
// queue and time reset through Runtime, in that order.
TILEVO_REGISTER_RESET_AT(engine::Runtime, engine::StaticResets::Stage::SceneTree);
