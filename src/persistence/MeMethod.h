#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace FrameWork {

// A bound method reference: the object it belongs to and the call. Calling it after its host
// is gone does nothing.
struct MeMethod {
    engine::WeakRef<engine::Object> host;
    std::function<void()> methodInfo;

    bool Invoke() const {
        if (!host || !methodInfo) return false;
        methodInfo();
        return true;
    }
};

}  // namespace FrameWork
