#include "engine/anim/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace fz {

namespace {
// Float frame times summed up may fall a hair short of a round delay.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void TimerHandle::cancel() {
    if (auto entry = entry_.lock()) entry->finished = true;
}

bool TimerHandle::isActive() const {
    auto entry = entry_.lock();
    return entry && !entry->finished && !entry->owner.gone();
}

float TimerHandle::remaining() const {
    if (!isActive()) return 0.0f;
    auto entry = entry_.lock();
    // Elapsed can exceed the duration while onTick runs on the step that overshoots, hence the
    // floor at 0.
    return std::max(0.0f, entry->duration - static_cast<float>(entry->elapsed));
}

float TimerHandle::elapsed() const {
    if (!isActive()) return 0.0f;
    return static_cast<float>(entry_.lock()->elapsed);
}

TimerHandle TimerSystem::add(float seconds, std::function<void()> onComplete,
                             TimerOptions options) {
    auto timer = std::make_shared<detail::TimerEntry>();
    timer->duration = std::max(seconds, 0.0f);
    timer->realTime = options.useRealTime;
    timer->loop = options.loop;
    timer->made = Time::now();
    timer->owner = OwnerLink(options.owner);
    timer->onComplete = std::move(onComplete);
    timer->onTick = std::move(options.onTick);
    if (timer->owner.gone()) timer->finished = true;
    timers_.push_back(timer);
    return TimerHandle(timer);
}

void TimerSystem::cancelAll(const Object* owner) {
    for (auto& timer : timers_) {
        if (timer->owner.is(owner)) timer->finished = true;
    }
}

void TimerSystem::cancelAll() {
    for (auto& timer : timers_) timer->finished = true;
}

int TimerSystem::activeCount() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) {
        return !t->finished && !t->owner.gone();
    }));
}

void TimerSystem::afterUpdate() {
    ++dispatching_;
    // Timers made by a callback wait for the next frame; indices survive growth.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        std::shared_ptr<detail::TimerEntry> timer = timers_[i];
        if (timer->finished) continue;
        if (timer->owner.gone()) {
            timer->finished = true;
            continue;
        }
        if (!Time::takesPart(timer->made, !timer->realTime)) continue;
        advance(*timer);
    }
    --dispatching_;
    sweep();
}

void TimerSystem::advance(detail::TimerEntry& timer) {
    timer.elapsed += timer.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A 0.5 s timer standing at 0.499995 is due now instead of a frame late.
    bool due = timer.elapsed + kTimeEpsilon >= timer.duration;
    if (timer.onTick) {
        timer.onTick(static_cast<float>(std::min<double>(timer.elapsed, timer.duration)));
        // The tick may have cancelled it or ended its owner.
        if (timer.finished || timer.owner.gone()) return;
    }
    if (!due) return;
    if (timer.loop) {
        // At most one firing per frame, carrying the overshoot into the next cycle.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.duration);
    } else {
        // Set before onComplete runs, so the handle already reads as done inside the callback.
        timer.finished = true;
    }
    // Comes last, so a cancel() made inside the callback is not overwritten and ends a looping
    // timer.
    if (timer.onComplete) timer.onComplete();
}

void TimerSystem::behaviourStopped(Behaviour& behaviour) {
    // Deactivation pauses nothing here; only a destruction ends the owner's timers.
    if (!behaviour.isDestroying() && !behaviour.gameObject().isDestroying()) return;
    cancelAll(&behaviour);
}

void TimerSystem::objectDestroyed(GameObject& object) {
    for (auto& timer : timers_) {
        if (timer->owner.on(object)) timer->finished = true;
    }
    sweep();
}

void TimerSystem::sweep() {
    // While callbacks run, entries are only marked; afterUpdate() sweeps them once its loop has
    // ended.
    if (dispatching_ > 0) return;
    std::erase_if(timers_, [](const auto& t) { return t->finished; });
}

TimerHandle Timer::delay(float seconds, std::function<void()> onComplete, TimerOptions options) {
    return Engine::current().system<TimerSystem>().add(seconds, std::move(onComplete),
                                                       std::move(options));
}

void Timer::cancelAll(const Object* owner) {
    // With no engine, or no timer system in it, there is nothing to cancel, so this call needs
    // neither.
    if (!Engine::exists()) return;
    if (auto* timers = Engine::current().findSystem<TimerSystem>()) timers->cancelAll(owner);
}

void Timer::cancelAll() {
    if (!Engine::exists()) return;
    if (auto* timers = Engine::current().findSystem<TimerSystem>()) timers->cancelAll();
}

}  // namespace fz
