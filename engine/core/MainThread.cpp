/*
 * Queues actions from any thread under a mutex and runs them in posting order when drained.
 */
#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

size_t MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping under the lock and running after it lets an action call Post without deadlock;
        // what it posts waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            // A throwing action still counts, and the rest of the batch runs.
            Log::Error(std::string("[MainThread] posted action threw: ") + e.what());
        }
    }
    return batch.size();
}

size_t MainThread::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void MainThread::ResetStatics() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace engine
