#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace fz {

namespace detail {
struct MainThreadChannel {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::pair<int, std::function<void()>>> barriers;
    int lastBarrier = 0;
    bool closed = false;
};
}  // namespace detail

// Hands work to the game's main thread from any thread. Cheap to copy; safe to keep and use
// after the queue's engine is gone (what it posts then is dropped).
class MainThreadPoster {
public:
    MainThreadPoster() = default;

    // False when it was dropped (no queue, or its engine has ended).
    bool post(std::function<void()> task) const;
    // A call made on the main thread at the start of every drain, before the posted work runs:
    // a source that must hand over everything it owes by then (a lockstep ad network) waits
    // for itself there. Returns its id for removeBarrier; 0 without a queue.
    int addBarrier(std::function<void()> barrier) const;
    void removeBarrier(int id) const;
    explicit operator bool() const { return channel_ != nullptr; }

private:
    friend class MainThreadQueue;
    explicit MainThreadPoster(std::shared_ptr<detail::MainThreadChannel> channel)
        : channel_(std::move(channel)) {}
    std::shared_ptr<detail::MainThreadChannel> channel_;
};

// The engine's inbox from other threads (the ad network's events): what is posted runs on the
// main thread at the start of the next frame, in posting order, before input is read by
// behaviours. Engine::current().system<MainThreadQueue>() on the main thread.
class MainThreadQueue : public System {
public:
    static constexpr int kOrder = -900;  // after input is latched, before everything else

    MainThreadQueue();
    ~MainThreadQueue() override;

    int order() const override { return kOrder; }
    void beginFrame() override { drain(); }

    MainThreadPoster poster() const { return MainThreadPoster(channel_); }
    bool post(std::function<void()> task) const { return poster().post(std::move(task)); }
    // Main thread: runs the barriers, then what was posted before the call; what those post
    // waits for the next drain. Returns how many posted tasks ran.
    int drain();
    size_t pendingCount() const;

private:
    std::shared_ptr<detail::MainThreadChannel> channel_;
};

}  // namespace fz
