#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace FrameWork {

class DelayEx {
public:
    // Calls action after delay seconds of game time, on a routine of owner that ends with it.
    static engine::RoutineId DelayDoAction(engine::Component* owner, float delay,
                                           std::function<void()> action);
};

}  // namespace FrameWork
