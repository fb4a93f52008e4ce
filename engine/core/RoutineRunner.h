#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs every started routine: resumes each whose wait is over, once per frame.
class RoutineRunner {
public:
    // Runs the routine at once up to its first wait; returns 0 when it ended there.
    static RoutineId Start(Component* owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineId id);
    static size_t Count();
    // Resumes the routines whose waits are over; called once per frame by the runtime.
    static void Step();
    static void ResetStatics();
};

}  // namespace engine
