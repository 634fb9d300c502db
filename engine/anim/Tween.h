#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace fz {

// How a rotation tween reaches its angle.
enum class RotateMode {
    Shortest,   // the short way round (at most 180 degrees); lands on the exact angle given
    Beyond360,  // every degree between start and end: -720 spins twice
};

// What a transform tween moves: an object, named by itself or its transform.
struct TweenTarget {
    GameObject* object = nullptr;
    TweenTarget(GameObject& o) : object(&o) {}
    TweenTarget(GameObject* o) : object(o) {}
    TweenTarget(Transform& t) : object(&t.gameObject()) {}
    TweenTarget(Transform* t) : object(t ? &t->gameObject() : nullptr) {}
};

// A weak handle to a running tween, and the fluent way to set it up right after making
// it (settings take effect before its first step, in the next frame):
//
//   Tween::scale(icon, 1.8f, 0.1f).ease(Ease::OutBack).onComplete([this] { ... });
//
// Tweens run on the unscaled clock unless useScaledTime() is asked, so dialogs animate
// while the game is paused. The start value is read when the tween starts (after its
// delay). A tween whose target object is destroyed ends silently, without callbacks.
// Once a tween has ended, its handle reads as inactive and its setters do nothing.
class Tween {
public:
    Tween() = default;

    // Transform tweens; the object is the target (killAll(object) ends them).
    static Tween move(TweenTarget target, Vec2 to, float duration);  // world position
    static Tween moveX(TweenTarget target, float x, float duration);
    static Tween moveY(TweenTarget target, float y, float duration);
    static Tween localMove(TweenTarget target, Vec2 to, float duration);
    static Tween rotate(TweenTarget target, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);  // world rotation
    static Tween localRotate(TweenTarget target, float degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween scale(TweenTarget target, Vec2 to, float duration);  // local scale
    static Tween scale(TweenTarget target, float uniform, float duration);

    // A number through a getter (read at the start) and a setter (every step).
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Rounded to the nearest integer at every step.
    static Tween toInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                       float duration);
    static Tween fromTo(float from, float to, float duration, std::function<void(float)> onValue);

    // Ends every tween whose target is this object or behaviour; returns how many.
    static int killAll(const Object* target, bool complete = false);
    static void killAll();
    static bool isTweening(const Object* target);

    Tween& ease(Ease ease);
    Tween& delay(float seconds);
    // count -1 loops without end (never completes).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Follow Time::timeScale (frozen at 0) instead of the unscaled clock.
    Tween& useScaledTime(bool scaled = true);
    // The end value is an offset from the start value.
    Tween& relative(bool isRelative = true);
    // The object or behaviour whose destruction ends this tween (number tweens).
    Tween& target(const Object* owner);
    // After every step, once the value is written.
    Tween& onUpdate(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);

    // Ends it; with complete, it first jumps to its end value and runs onComplete.
    void kill(bool complete = false);
    bool isActive() const;
    float duration() const;

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}
    static Tween launch(std::shared_ptr<detail::TweenCore> core);
    std::shared_ptr<detail::TweenCore> live() const;

    std::weak_ptr<detail::TweenCore> core_;

    friend class Sequence;
};

}  // namespace fz
