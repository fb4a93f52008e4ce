/*
 * Checks that background work runs on other threads while its completions wait for the main
 * thread. Run takes the work and a completion; Http::Settle or MainThread::Drain, called from the
 * test's own thread, then runs the completions that are due. Pending counts tasks until that has
 * happened, and a reset makes the class forget them.
 */
#include "engine/platform/BackgroundTask.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/Http.h"

namespace engine {
namespace {

class BackgroundTaskTest : public ::testing::Test {
protected:
    void TearDown() override {
        BackgroundTask::ResetStatics();
        MainThread::ResetStatics();
    }
};

TEST_F(BackgroundTaskTest, WorkRunsOffTheMainThreadAndCompletionsOnItInOrder) {
    const auto main = std::this_thread::get_id();
    // Each task writes only its own slot, so the workers need no lock.
    std::vector<std::thread::id> workers(3);
    std::vector<int> done;
    for (int i = 0; i < 3; ++i) {
        BackgroundTask::Run([&workers, i] { workers[i] = std::this_thread::get_id(); },
                            [&done, &main, i] {
                                EXPECT_EQ(std::this_thread::get_id(), main);
                                done.push_back(i);
                            });
    }
    // Still 3 however quick the workers are, because no completion can run before this thread
    // drains the queue.
    EXPECT_EQ(BackgroundTask::Pending(), 3);
    ASSERT_TRUE(Http::Settle(5));
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(BackgroundTask::Pending(), 0);
    for (const auto& id : workers) EXPECT_NE(id, main);
}

TEST_F(BackgroundTaskTest, AResetForgetsTheCompletionsOfTasksUnderWayAndQueued) {
    std::promise<void> started;
    std::promise<void> go;
    bool called = false;
    BackgroundTask::Run(
        [&started, wait = go.get_future().share()] {
            started.set_value();
            wait.wait();
        },
        [&] { called = true; });
    BackgroundTask::Run([] {}, [&] { called = true; });
    // Makes sure the first task is really running when the reset comes.
    started.get_future().wait();
    // Lets the work finish before the reset, so a reset that waits for running work cannot hang.
    go.set_value();
    BackgroundTask::ResetStatics();
    EXPECT_EQ(BackgroundTask::Pending(), 0);
    // A completion that had been posted in spite of the reset would run here and set the flag.
    MainThread::Drain();
    EXPECT_FALSE(called);
    // It works again afterwards.
    BackgroundTask::Run([] {}, [&] { called = true; });
    ASSERT_TRUE(Http::Settle(5));
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace engine
