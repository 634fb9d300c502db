#include "engine/anim/Coroutine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace fz {

namespace {
// Float frame times summed up may fall a hair short of a round wait.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

namespace detail {

void suspendTask(RoutineTask* task, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                 std::function<bool()> condition) {
    task->leaf = leaf;
    task->wait = kind;
    task->remaining = seconds;
    task->condition = std::move(condition);
    task->since = Time::now();
}

}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    // A nested routine that ends continues its parent at once. A root has no parent, and a stopped
    // chain must not go on, so both return to run, which then calls finish.
    if (promise.parent && promise.task && !promise.task->stopRequested) {
        promise.task->leaf = promise.parent;
        return promise.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("a timed routine stopped on an exception: {}", e.what());
    } catch (...) {
        logError("a timed routine stopped on an exception");
    }
    // Keeps the final awaiter from resuming the parent, so an exception in a nested routine ends
    // the whole chain.
    if (task) task->stopRequested = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    // The child needs the task before it runs, because its first wait reads it from the promise.
    // Returning the handle starts the child immediately.
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void CoroutineHandle::stop() {
    // Does nothing once the task has been freed or its system is gone.
    if (auto task = task_.lock(); task && task->system) task->system->stop(*task);
}

bool CoroutineHandle::isRunning() const {
    auto task = task_.lock();
    return task && !task->finished && !task->stopRequested;
}

CoroutineSystem::~CoroutineSystem() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        finish(*task);
        task->system = nullptr;
    }
}

CoroutineHandle CoroutineSystem::start(Behaviour& owner, Routine routine) {
    // From here the frame no longer belongs to the Routine: each path must destroy it or give it
    // to a task.
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    GameObject& object = owner.gameObject();
    if (owner.isDestroying() || object.isDestroying() || !object.activeInHierarchy()) {
        logError("a timed routine could not start: object '{}' is inactive or destroyed",
                 object.name());
        handle.destroy();
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    task->system = this;
    task->owner = &owner;
    task->ownerRaw = &owner;
    task->root = task->leaf = handle;
    // Must precede the first resume, as waits and nested routines take the task from here. A
    // routine that never waits has already finished when start returns.
    handle.promise().task = task.get();
    tasks_.push_back(task);
    run(*task);
    return CoroutineHandle(task);
}

void CoroutineSystem::run(detail::RoutineTask& task) {
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // resume comes back when the chain waits or ends. A stop requested meanwhile is carried out
    // here, with the frame off the stack.
    if (task.stopRequested || task.root.done()) finish(task);
}

void CoroutineSystem::stop(detail::RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        // Its frame is on the stack: free it once it suspends.
        task.stopRequested = true;
        return;
    }
    finish(task);
}

void CoroutineSystem::finish(detail::RoutineTask& task) {
    if (task.finished) return;
    // The flag is set before the frame is destroyed, so a destructor in it that stops this same
    // task returns early.
    task.finished = true;
    task.stopRequested = true;
    task.condition = nullptr;
    task.leaf = {};
    if (auto root = std::exchange(task.root, {})) root.destroy();
}

void CoroutineSystem::stopAll(const Behaviour& owner) {
    // Index loop: freeing a frame may run destructors that start or stop routines.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task->ownerRaw == &owner) stop(*task);
    }
}

int CoroutineSystem::runningCount(const Behaviour* owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [owner](const auto& t) {
        return !t->finished && !t->stopRequested && (!owner || t->ownerRaw == owner);
    }));
}

bool CoroutineSystem::ready(detail::RoutineTask& task) const {
    if (!Time::takesPart(task.since, task.wait == detail::WaitKind::Scaled)) return false;
    switch (task.wait) {
        case detail::WaitKind::NextFrame:
            return true;
        case detail::WaitKind::Scaled:
            task.remaining -= Time::deltaTime();
            return task.remaining <= kTimeEpsilon;
        case detail::WaitKind::Real:
            task.remaining -= Time::unscaledDeltaTime();
            return task.remaining <= kTimeEpsilon;
        case detail::WaitKind::Until:
            return !task.condition || task.condition();
    }
    return true;
}

void CoroutineSystem::afterUpdate() {
    ++dispatching_;
    // Routines started during the pass wait for the next frame; indices survive growth.
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        std::shared_ptr<detail::RoutineTask> task = tasks_[i];
        if (task->finished) continue;
        Behaviour* owner = task->owner.get();
        if (!owner || owner->isDestroying() || owner->gameObject().isDestroying() ||
            !owner->gameObject().activeInHierarchy()) {
            finish(*task);
            continue;
        }
        // The condition may have stopped the task, hence the second look at finished.
        if (ready(*task) && !task->finished) run(*task);
    }
    --dispatching_;
    // Only the outermost pass sweeps, since erasing inside a nested one would shift the indices of
    // the loop around it.
    if (dispatching_ == 0) std::erase_if(tasks_, [](const auto& t) { return t->finished; });
}

void CoroutineSystem::behaviourStopped(Behaviour& behaviour) {
    stopAll(behaviour);
}

CoroutineHandle startCoroutine(Behaviour& owner, Routine routine) {
    return Engine::current().system<CoroutineSystem>().start(owner, std::move(routine));
}

void stopAllCoroutines(Behaviour& owner) {
    // Uses findSystem because without a system there is nothing to stop.
    if (auto* routines = Engine::current().findSystem<CoroutineSystem>()) routines->stopAll(owner);
}

}  // namespace fz
