/*
 * Takes slow functions off the main thread and hands their completions back to it. Run queues a
 * task in the single WorkerSlot, Loop takes it from the front, and Finish does the work and posts
 * the completion. One mutex guards the slot and is released while work, completions and the join
 * run. Stop begins a new generation, which turns older completions into no-ops.
 */
#include "engine/platform/BackgroundTask.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Threads.h"

namespace engine {

namespace {

struct Task {
    std::function<void()> work;
    std::function<void()> done;
    int generation = 0;
};

// A function-local static ends before the constant-initialised queue it posts to, so the
// worker is joined while MainThread is still alive.
struct WorkerSlot {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> queue;
    std::thread thread;
    bool stopping = false;
    int pending = 0;
    int generation = 0;  // completions of an older generation are dropped

    void Loop() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            Task task = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            Finish(std::move(task));
            lock.lock();
        }
    }

    // Runs the work where it is called and hands the completion to the main thread.
    void Finish(Task task) {
        if (task.work) task.work();
        MainThread::Post([this, task = std::move(task)] {
            {
                std::lock_guard inner(mutex);
                // Stop has already zeroed pending, so a stale completion must not count down:
                // queued in generation 0 and run in generation 1, it would take pending from 0 to
                // -1.
                if (task.generation != generation) return;
                --pending;
            }
            // Runs with the mutex free, because done may itself call Run or Pending, which lock it
            // again.
            if (task.done) task.done();
        });
    }

    void Stop() {
        std::thread worker;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // The join must happen without the mutex, which Loop needs to see stopping. Moving the
            // thread out also leaves the slot's own one not joinable, so a later Run starts a new
            // worker.
            worker = std::move(thread);
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard lock(mutex);
        stopping = false;
        queue.clear();
        pending = 0;
        ++generation;
    }

    ~WorkerSlot() { Stop(); }
};

WorkerSlot& Slot() {
    static WorkerSlot slot;
    return slot;
}

}  // namespace

void BackgroundTask::Run(std::function<void()> work, std::function<void()> done) {
    WorkerSlot& slot = Slot();
    if constexpr (!kHasThreads) {
        // Without threads the work finishes inside this call, but done still goes through
        // MainThread::Post.
        int generation;
        {
            std::lock_guard lock(slot.mutex);
            ++slot.pending;
            generation = slot.generation;
        }
        slot.Finish({std::move(work), std::move(done), generation});
        return;
    }
    {
        std::lock_guard lock(slot.mutex);
        ++slot.pending;
        slot.queue.push_back({std::move(work), std::move(done), slot.generation});
        if (!slot.thread.joinable()) slot.thread = std::thread([&slot] { slot.Loop(); });
    }
    slot.wake.notify_one();
}

int BackgroundTask::Pending() {
    std::lock_guard lock(Slot().mutex);
    return Slot().pending;
}

void BackgroundTask::ResetStatics() {
    Slot().Stop();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::BackgroundTask);
