/*
 * Checks the two sides of passing work between threads: WorkerThread runs tasks on a thread of its
 * own by due time, and MainThreadQueue holds tasks until it is drained. Other threads reach the
 * queue through a MainThreadPoster, a handle that may outlive it. The tests wait for the worker or
 * join the other thread before reading results, which is why plain vectors and counters do without
 * locks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/ads/MainThreadQueue.h"
#include "engine/platform/ads/WorkerThread.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

TEST(WorkerThreadTest, RunsTasksByDueTimeThenPostingOrderOffTheCallersThread) {
    std::vector<int> order;  // written by the worker only, read after waitIdle
    std::vector<std::thread::id> threads;
    {
        WorkerThread worker;
        // Posted first but due 0.05 seconds later, so the two tasks without a delay overtake it.
        worker.post([&] { order.push_back(3); }, 0.05);
        worker.post([&] {
            order.push_back(1);
            threads.push_back(std::this_thread::get_id());
        });
        worker.post([&] {
            order.push_back(2);
            // Its delay starts later than that of task 3 and is longer, so it comes last.
            worker.post([&] { order.push_back(4); }, 0.06);  // posted by a task: waited for too
        });
        worker.waitIdle();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(WorkerThreadTest, ShutdownDropsWorkNotYetDueAndJoins) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<std::atomic<bool>> capture = ran;
    {
        WorkerThread worker;
        worker.post([ran] { *ran = true; }, 3600.0);
        // The task now holds the only reference. Its due time is an hour away, so the capture can
        // expire here only if destroying the worker throws the task away instead of waiting for
        // it.
        ran.reset();
    }
    EXPECT_TRUE(capture.expired()) << "the dropped task's captures are freed";
}

TEST(MainThreadQueueTest, RunsPostsFromOtherThreadsInOrderAtTheNextDrain) {
    MainThreadQueue queue;
    MainThreadPoster poster = queue.poster();
    std::vector<int> seen;
    std::vector<std::thread::id> threads;
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the loop has moved on by the time the task runs.
            poster.post([&seen, &threads, i] {
                seen.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    other.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.pendingCount(), 3u);

    // drain returns the number of tasks it ran.
    EXPECT_EQ(queue.drain(), 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    // The inner post must not be run by this drain; otherwise a task that posts itself again would
    // keep one drain going for ever.
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueueTest, APosterOutlivingItsQueueDropsWhatItPosts) {
    MainThreadPoster poster;
    EXPECT_FALSE(poster.post([] {})) << "no queue";
    {
        MainThreadQueue queue;
        poster = queue.poster();
        // Accepted because the queue is alive, although it is destroyed without ever being
        // drained.
        EXPECT_TRUE(poster.post([] {}));
    }
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // The refused task must also be freed. Were it kept somewhere, its copy of token would keep
    // watch from expiring.
    EXPECT_FALSE(poster.post([token] {}));
    token.reset();
    EXPECT_TRUE(watch.expired());
}

class MainThreadQueueEngineTest : public test::EngineTest {};

TEST_F(MainThreadQueueEngineTest, TheEngineDrainsItAtTheStartOfEachFrame) {
    MainThreadPoster poster = engine().system<MainThreadQueue>().poster();
    int ran = 0;
    std::thread other([&] { poster.post([&] { ++ran; }); });
    other.join();
    // Joining the thread proves that the post was made, so a zero here means it is waiting for the
    // frame.
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace fz
