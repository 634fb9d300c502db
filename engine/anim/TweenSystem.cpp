#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace fz {

void TweenSystem::add(std::shared_ptr<detail::TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

int TweenSystem::killAll(const Object* target, bool complete) {
    int killed = 0;
    // A completion callback may start or kill tweens: work on a copy.
    auto tweens = tweens_;
    for (auto& tween : tweens) {
        if (tween->killed || tween->nested || !tween->target.is(target)) continue;
        // Once the target is gone the tween is stopped without jumping to its end, even when
        // completion was asked for.
        tween->kill(complete && !tween->target.gone());
        ++killed;
    }
    sweep();
    return killed;
}

void TweenSystem::killAll() {
    // Setting the flag directly, without kill(), means nothing is completed here.
    for (auto& tween : tweens_) tween->killed = true;
    sweep();
}

bool TweenSystem::isTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        return !t->killed && !t->nested && t->target.is(target) && !t->target.gone();
    });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed && !t->nested && !t->target.gone();
    }));
}

void TweenSystem::afterUpdate() {
    ++dispatching_;
    // Tweens made during the pass wait for the next frame; indices survive growth.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (tween->killed || tween->nested) continue;
        if (tween->target.gone()) {
            tween->killed = true;
            continue;
        }
        if (!Time::takesPart(tween->made, tween->scaledTime)) continue;
        float dt = tween->scaledTime ? Time::deltaTime() : Time::unscaledDeltaTime();
        if (dt <= 0.0f) continue;
        if (tween->advance(dt)) tween->killed = true;
    }
    --dispatching_;
    sweep();
}

void TweenSystem::behaviourStopped(Behaviour& behaviour) {
    // Merely disabling a behaviour leaves its tweens running; they end only when it or its object
    // is being destroyed.
    if (!behaviour.isDestroying() && !behaviour.gameObject().isDestroying()) return;
    for (auto& tween : tweens_) {
        if (tween->target.is(&behaviour)) tween->killed = true;
    }
}

void TweenSystem::objectDestroyed(GameObject& object) {
    for (auto& tween : tweens_) {
        if (tween->target.on(object)) tween->killed = true;
    }
    sweep();
}

void TweenSystem::sweep() {
    if (dispatching_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

}  // namespace fz
