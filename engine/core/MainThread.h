#pragma once

#include <functional>

namespace engine {

// Work handed over from other threads (HTTP completions, SDK callbacks) runs on the main
// thread, drained once per frame by the host.
class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs what was posted before this call; returns how many actions ran.
    static size_t Drain();
    static size_t Pending();
    static void ResetStatics();
};

}  // namespace engine
