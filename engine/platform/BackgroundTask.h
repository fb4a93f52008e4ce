#pragma once

#include <functional>

namespace engine {

// Slow local work (reading a file that may be large or on a slow disk) runs on one worker
// thread, in the order it was handed over; its completion runs on the main thread through
// MainThread::Post, as an HTTP completion does. Http::Settle waits for these too.
class BackgroundTask {
public:
    // `work` runs on the worker and must not touch game state; `done` runs on the main thread.
    static void Run(std::function<void()> work, std::function<void()> done);

    // Tasks handed over whose completion has not run on the main thread yet.
    static int Pending();

    // Waits for the task under way, drops the queued ones and forgets every completion not yet
    // run.
    static void ResetStatics();
};

}  // namespace engine
