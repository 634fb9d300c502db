/*
 * Passes callables from any thread to the one that drains the queue, through a channel that queue
 * and posters share by shared_ptr. Destroying the queue marks the channel closed, so surviving
 * posters see their posts refused.
 */
#include "engine/platform/ads/MainThreadQueue.h"

namespace fz {

bool MainThreadPoster::post(std::function<void()> task) const {
    if (!channel_ || !task) return false;
    {
        std::lock_guard lock(channel_->mutex);
        if (!channel_->closed) {
            channel_->pending.push_back(std::move(task));
            return true;
        }
    }
    return false;  // task's captures go here, outside the lock
}

int MainThreadPoster::addBarrier(std::function<void()> barrier) const {
    if (!channel_ || !barrier) return 0;
    std::lock_guard lock(channel_->mutex);
    // Ids are incremented before use and so start at 1, which leaves 0 free to mean no barrier.
    channel_->barriers.emplace_back(++channel_->lastBarrier, std::move(barrier));
    return channel_->lastBarrier;
}

void MainThreadPoster::removeBarrier(int id) const {
    if (!channel_) return;
    std::function<void()> removed;  // freed outside the lock
    std::lock_guard lock(channel_->mutex);
    std::erase_if(channel_->barriers, [&](auto& entry) {
        if (entry.first != id) return false;
        removed = std::move(entry.second);
        return true;
    });
}

MainThreadQueue::MainThreadQueue() : channel_(std::make_shared<detail::MainThreadChannel>()) {}

MainThreadQueue::~MainThreadQueue() {
    // Declared before the lock and so destroyed after it is released: a captured object whose
    // destructor posts again would otherwise deadlock on the mutex.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(channel_->mutex);
    channel_->closed = true;
    dropped.swap(channel_->pending);
}

int MainThreadQueue::drain() {
    std::vector<std::pair<int, std::function<void()>>> barriers;
    {
        std::lock_guard lock(channel_->mutex);
        // Copied so that barriers run unlocked and may post. One removed meanwhile is still called
        // from this copy.
        barriers = channel_->barriers;
    }
    for (auto& [id, barrier] : barriers) barrier();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(channel_->mutex);
        // Taken after the barriers, so what they caused to be posted runs in this same drain.
        batch.swap(channel_->pending);
    }
    for (auto& task : batch) task();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(channel_->mutex);
    return channel_->pending.size();
}

}  // namespace fz
