#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace fz {

class CoroutineSystem;

// What a timed routine can wait for. Every wait lasts at least until the next frame.
struct WaitForSeconds {  // scaled time: stands still while the time scale is 0
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // asked once a frame
};

namespace detail {

enum class WaitKind { NextFrame, Scaled, Real, Until };

struct RoutineTask {
    CoroutineSystem* system = nullptr;
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw = nullptr;
    std::coroutine_handle<> root;  // owned: destroying it frees every nested frame
    std::coroutine_handle<> leaf;  // the innermost routine, suspended on the wait below
    WaitKind wait = WaitKind::NextFrame;
    double remaining = 0.0;
    Time::MadeAt since;
    std::function<bool()> condition;
    bool running = false;  // on the call stack right now
    bool stopRequested = false;
    bool finished = false;
};

void suspendTask(RoutineTask* task, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                 std::function<bool()> condition);

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        suspendTask(handle.promise().task, handle, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a timed routine (a C++20 coroutine):
//
//   Routine DialogWin::reveal() {
//       co_await WaitForSecondsRealtime{0.2f};
//       co_await popButtons();  // a nested routine runs to its end first
//   }
//   startCoroutine(*this, reveal());
//
// A routine does nothing until started. It belongs to its behaviour: deactivating the
// object or destroying either stops it, and its frame is freed at once. Member routines
// may use `this`; a capturing lambda must not be a routine (its captures die with the
// lambda object) - pass what it needs as parameters, by value.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        detail::WaitAwaiter await_transform(WaitForSeconds wait) const {
            return {detail::WaitKind::Scaled, wait.seconds, nullptr};
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime wait) const {
            return {detail::WaitKind::Real, wait.seconds, nullptr};
        }
        detail::WaitAwaiter await_transform(NextFrame) const {
            return {detail::WaitKind::NextFrame, 0.0, nullptr};
        }
        detail::WaitAwaiter await_transform(WaitUntil wait) const {
            return {detail::WaitKind::Until, 0.0, std::move(wait.condition)};
        }
        Routine&& await_transform(Routine&& nested) const noexcept { return std::move(nested); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a nested routine starts it at once and resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class CoroutineSystem;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// A weak handle to a started routine.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    void stop();
    // Started, not yet at its end, not stopped.
    bool isRunning() const;

private:
    friend class CoroutineSystem;
    explicit CoroutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<detail::RoutineTask> task_;
};

// Runs the routines: the first segment at start, the rest in the afterUpdate phase,
// after timers and tweens. A routine suspended during a frame resumes in a later one.
class CoroutineSystem : public System {
public:
    static constexpr int kOrder = 300;
    int order() const override { return kOrder; }
    ~CoroutineSystem() override;

    // Refused (logged) while the owner's object is inactive or being destroyed.
    CoroutineHandle start(Behaviour& owner, Routine routine);
    void stop(detail::RoutineTask& task);
    void stopAll(const Behaviour& owner);
    int runningCount(const Behaviour* owner = nullptr) const;
    // Routines kept, running or waiting to be swept.
    size_t heldCount() const { return tasks_.size(); }

    void afterUpdate() override;
    void behaviourStopped(Behaviour& behaviour) override;

private:
    void run(detail::RoutineTask& task);
    bool ready(detail::RoutineTask& task) const;
    void finish(detail::RoutineTask& task);

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    int dispatching_ = 0;
};

CoroutineHandle startCoroutine(Behaviour& owner, Routine routine);
void stopAllCoroutines(Behaviour& owner);

}  // namespace fz
