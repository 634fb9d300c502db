#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/OwnerLink.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace fz {

struct TimerOptions {
    // Real time keeps running while the time scale is 0 (dialogs); scaled time stops.
    bool useRealTime = false;
    // Fires every `seconds` until cancelled.
    bool loop = false;
    // Every frame the timer advances, with the seconds elapsed in the current cycle.
    std::function<void(float elapsed)> onTick = nullptr;
    // A GameObject or Behaviour; its destruction cancels the timer.
    const Object* owner = nullptr;
};

namespace detail {
struct TimerEntry {
    float duration = 0.0f;
    double elapsed = 0.0;
    bool realTime = false;
    bool loop = false;
    bool finished = false;  // fired for good or cancelled
    Time::MadeAt made;
    OwnerLink owner;
    std::function<void()> onComplete;
    std::function<void(float)> onTick;
};
}  // namespace detail

// A weak handle: reads as done once the timer has fired for good, was cancelled, or its
// engine is gone. Safe to keep past all of them.
class TimerHandle {
public:
    TimerHandle() = default;

    void cancel();
    bool isActive() const;
    bool isDone() const { return !isActive(); }
    // Seconds until the next firing (0 when done).
    float remaining() const;
    // Seconds elapsed in the current cycle (0 when done).
    float elapsed() const;

private:
    friend class TimerSystem;
    explicit TimerHandle(std::weak_ptr<detail::TimerEntry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<detail::TimerEntry> entry_;
};

// The delayed-call service. Timers advance in the afterUpdate phase, from the frame
// after the one they were made in, so a delay is counted from the moment it is asked.
class TimerSystem : public System {
public:
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }

    TimerHandle add(float seconds, std::function<void()> onComplete, TimerOptions options);
    void cancelAll(const Object* owner);
    void cancelAll();
    int activeCount() const;
    // Entries kept, live or waiting to be swept: what the system really holds.
    size_t heldCount() const { return timers_.size(); }

    void afterUpdate() override;
    void behaviourStopped(Behaviour& behaviour) override;
    void objectDestroyed(GameObject& object) override;

private:
    void advance(detail::TimerEntry& timer);
    void sweep();

    std::vector<std::shared_ptr<detail::TimerEntry>> timers_;
    int dispatching_ = 0;
};

// Delayed calls on the current engine: Timer::delay(1.0f, [this] { ... }, {.owner = this}).
class Timer {
public:
    static TimerHandle delay(float seconds, std::function<void()> onComplete,
                             TimerOptions options = {});
    static void cancelAll(const Object* owner);
    static void cancelAll();
};

}  // namespace fz
