/*
 * Runs posted tasks one at a time on a single thread, with mutex_ guarding the queue and both
 * flags. post() appends a task and signals wake_; loop() picks the earliest one due, runs it with
 * the lock released, and signals idle_ once the queue is empty or the worker stops.
 */
#include "engine/platform/ads/WorkerThread.h"

#include <cassert>

namespace fz {

WorkerThread::WorkerThread() : thread_([this] { loop(); }) {}

WorkerThread::~WorkerThread() {
    // Declared outside the lock's scope because destroying a capture may run code that calls
    // post(), which needs mutex_.
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    thread_.join();
    // The tasks' captures go here, after the thread is gone.
}

void WorkerThread::post(std::function<void()> task, double delaySeconds) {
    // Negative delays and NaN fail the comparison and become 0.
    auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back({Clock::now() + delay, posted_++, std::move(task)});
    }
    wake_.notify_all();
}

void WorkerThread::waitIdle() {
    assert(!isWorkerThread() && "waitIdle on the worker would wait for itself");
    std::unique_lock lock(mutex_);
    // A running task has already left tasks_, so an empty queue alone doesn't mean idle.
    idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
}

size_t WorkerThread::nextIndex() const {
    size_t best = 0;
    for (size_t i = 1; i < tasks_.size(); ++i) {
        const Task& a = tasks_[i];
        const Task& b = tasks_[best];
        // With due times 5, 3, 3 and orders 0, 1, 2, index 1 wins.
        if (a.due < b.due || (a.due == b.due && a.order < b.order)) best = i;
    }
    return best;
}

void WorkerThread::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            continue;
        }
        size_t next = nextIndex();
        Clock::time_point due = tasks_[next].due;
        if (Clock::now() < due) {
            // A new post may be due sooner: look again after any wake.
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> task = std::move(tasks_[next].run);
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(next));
        running_ = true;
        // Unlocked so that the task itself can post.
        lock.unlock();
        task();
        task = nullptr;  // its captures go before the worker reports idle
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

}  // namespace fz
