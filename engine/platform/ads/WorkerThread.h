#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fz {

// One background thread that runs posted tasks in order of their due time (and of posting,
// for equal times). The destructor drops the tasks not yet begun and joins the thread.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread, the worker's own included.
    void post(std::function<void()> task, double delaySeconds = 0.0);
    // Blocks until every task posted so far, and every task those post, has run. Never from
    // the worker itself. Waits out delays in real time.
    void waitIdle();
    bool isWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };

    void loop();
    // Index of the task to run next; tasks_ must not be empty.
    size_t nextIndex() const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    std::uint64_t posted_ = 0;
    bool running_ = false;  // a task is executing
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace fz
