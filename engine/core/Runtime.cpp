/*
 * Runs one engine frame at a time by calling the core passes, the installed stage functions and
 * the hook events in a fixed order. Higher systems plug in through SetStage, one function per
 * stage, where null leaves the stage empty. A flag held by a scope guard marks the frame as
 * running, and scene loads wait until it is lowered.
 */
#include "engine/core/Runtime.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneTree.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
bool g_inFrame = false;
void (*g_stages[4])() = {};

void Run(Runtime::Stage stage) {
    if (auto step = g_stages[static_cast<int>(stage)]) step();
}

// The destructor lowers the flag even when a step throws.
struct FrameGuard {
    FrameGuard() { g_inFrame = true; }
    ~FrameGuard() { g_inFrame = false; }
};
}  // namespace

void Runtime::SetStage(Stage stage, void (*step)()) {
    g_stages[static_cast<int>(stage)] = step;
}

void Runtime::Step(double realDeltaSeconds) {
    {
        FrameGuard guard;
        Time::BeginFrame(realDeltaSeconds);
        MainThread::Drain();
        Run(Stage::Input);
        Run(Stage::PointerEvents);
        onEarlyUpdate().Invoke();
        ComponentLifecycle::StartPass();
        ComponentLifecycle::UpdatePass();
        RoutineRunner::Step();
        Run(Stage::Tweens);
        onLateUpdate().Invoke();
        ComponentLifecycle::LateUpdatePass();
        Run(Stage::Render);
        onRender().Invoke();
        ComponentLifecycle::ProcessDestroys();
    }
    // Outside the guard's scope, because a load deletes the old scene's objects, which the passes
    // above may still be using.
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
    SceneTree::ResetStatics();
}

}  // namespace engine

// The scene tree with its routines, queued work and clock: scenes, routines, the main-thread
// queue and time reset through Runtime, in that order.
TILEVO_REGISTER_RESET_AT(engine::Runtime, engine::StaticResets::Stage::SceneTree);
