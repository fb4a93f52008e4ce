#pragma once

#include "engine/core/Event.h"

namespace engine {

// One frame of the engine, in order: time, posted main-thread work, early hooks (input and
// pointer events), Start, Update, routines, late hooks (tweens), LateUpdate, render hooks,
// deferred destruction, pending scene loads.
class Runtime {
public:
    static void Step(double realDeltaSeconds);
    static bool InFrame();

    static Event<>& onEarlyUpdate();
    static Event<>& onLateUpdate();
    static Event<>& onRender();

    // A fresh process: scenes, routines, time, posted work and hooks put back.
    static void ResetStatics();
};

}  // namespace engine
