#pragma once

#include "engine/core/Event.h"

namespace engine {

// One frame of the engine, in order (Step): time, posted main-thread work, input, pointer
// events, early hooks, Start, Update, routines, tweens, late hooks, LateUpdate, drawing, render
// hooks, deferred destruction, pending scene loads.
class Runtime {
public:
    // The engine systems of a frame. They live above the core, so each one puts its step in
    // when it is installed (and takes it out when reset); Step runs them at their place.
    enum class Stage { Input, PointerEvents, Tweens, Render };
    static void SetStage(Stage stage, void (*step)());

    static void Step(double realDeltaSeconds);
    static bool InFrame();

    static Event<>& onEarlyUpdate();
    static Event<>& onLateUpdate();
    static Event<>& onRender();

    // A fresh process: scenes, routines, time, posted work and hooks put back.
    static void ResetStatics();
};

}  // namespace engine
