#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace fz {

namespace {

using Core = std::shared_ptr<detail::PropertyTween>;

// Interpolation that lands exactly on its ends.
float mix(float from, float to, float p) {
    if (p <= 0.0f) return from;
    if (p >= 1.0f) return to;
    return from + (to - from) * p;
}

Vec2 mix(Vec2 from, Vec2 to, float p) {
    return {mix(from.x, to.x, p), mix(from.y, to.y, p)};
}

// The signed turn of at most half a circle from one angle to another.
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so both sides need folding; the result lies above
    // -180 and up to 180. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350
    // it is 340, which becomes -20. A turn of exactly half a circle comes out as 180 whichever way
    // it was asked.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

// Shared by a tween's read and apply closures, which keep it alive. For a shortest rotation to and
// end differ: from 350 to 10 the curve runs to 370, while 10 is the angle written at the end.
template <class V>
struct Span {
    V from{};
    V to{};   // where the curve goes
    V end{};  // as asked; the exact value written at the end
};

Core makeCore(float duration) {
    auto core = std::make_shared<detail::PropertyTween>();
    core->setDuration(duration);
    return core;
}

// On failure the factories return an empty handle, so settings chained onto it are harmless
// no-ops.
bool hasTarget(const TweenTarget& target, const char* what) {
    if (target.object) return true;
    logError("Tween::{}: no target object", what);
    return false;
}

using VecGet = Vec2 (*)(const Transform&);
using VecSet = void (*)(Transform&, Vec2);
using FloatGet = float (*)(const Transform&);
using FloatSet = void (*)(Transform&, float);

// The core checks that the target is alive before every render, so the raw object
// pointer is only used while it is.
Core vecTween(GameObject* object, Vec2 to, float duration, VecGet get, VecSet set) {
    auto core = makeCore(duration);
    core->target = OwnerLink(object);
    auto span = std::make_shared<Span<Vec2>>();
    span->end = to;
    // Reading the start here rather than at creation lets a delayed tween begin from wherever the
    // object is by then. In relative mode a start of (1, 2) and an offset of (3, 0) give an end of
    // (4, 2).
    core->read = [span, object, get](bool relative) {
        span->from = get(object->transform());
        span->to = relative ? span->from + span->end : span->end;
    };
    core->apply = [span, object, set](float p) {
        set(object->transform(), mix(span->from, span->to, p));
    };
    return core;
}

Core floatTween(GameObject* object, float to, float duration, FloatGet get, FloatSet set,
                const RotateMode* rotation) {
    auto core = makeCore(duration);
    core->target = OwnerLink(object);
    auto span = std::make_shared<Span<float>>();
    span->end = to;
    // The mode is copied out now because the pointer refers to the caller's parameter, which is
    // gone by the time read runs. A null pointer marks a tween that is not a rotation.
    bool shortest = rotation && *rotation == RotateMode::Shortest;
    core->read = [span, object, get, shortest](bool relative) {
        span->from = get(object->transform());
        // Turns the offset into an absolute value in place, so read must run once per tween: a
        // second call would add the start again.
        if (relative) span->end = span->from + span->end;
        span->to = shortest ? span->from + shortestTurn(span->from, span->end) : span->end;
    };
    core->apply = [span, object, set](float p) {
        set(object->transform(), p >= 1.0f ? span->end : mix(span->from, span->to, p));
    };
    return core;
}

}  // namespace

Tween Tween::launch(std::shared_ptr<detail::TweenCore> core) {
    core->made = Time::now();
    Engine::current().system<TweenSystem>().add(core);
    return Tween(core);
}

std::shared_ptr<detail::TweenCore> Tween::live() const {
    // The returned pointer keeps the core alive for the caller's whole statement. A killed core
    // counts as dead even while something still holds it.
    auto core = core_.lock();
    return core && !core->killed ? core : nullptr;
}

Tween Tween::move(TweenTarget target, Vec2 to, float duration) {
    if (!hasTarget(target, "move")) return {};
    return launch(vecTween(
        target.object, to, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, Vec2 v) { t.setPosition(v); }));
}

Tween Tween::localMove(TweenTarget target, Vec2 to, float duration) {
    if (!hasTarget(target, "localMove")) return {};
    return launch(vecTween(
        target.object, to, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec2 v) { t.setLocalPosition(v); }));
}

Tween Tween::scale(TweenTarget target, Vec2 to, float duration) {
    if (!hasTarget(target, "scale")) return {};
    return launch(vecTween(
        target.object, to, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vec2 v) { t.setLocalScale(v); }));
}

Tween Tween::scale(TweenTarget target, float uniform, float duration) {
    return scale(target, Vec2{uniform, uniform}, duration);
}

Tween Tween::moveX(TweenTarget target, float x, float duration) {
    if (!hasTarget(target, "moveX")) return {};
    return launch(floatTween(
        target.object, x, duration, [](const Transform& t) { return t.position().x; },
        [](Transform& t, float v) {
            // The current y is fetched at every step, not once at the start, so a moveY or other
            // code can change it while this tween runs.
            t.setPosition({v, t.position().y});
        },
        nullptr));
}

Tween Tween::moveY(TweenTarget target, float y, float duration) {
    if (!hasTarget(target, "moveY")) return {};
    return launch(floatTween(
        target.object, y, duration, [](const Transform& t) { return t.position().y; },
        [](Transform& t, float v) {
            t.setPosition({t.position().x, v});
        },
        nullptr));
}

Tween Tween::rotate(TweenTarget target, float degrees, float duration, RotateMode mode) {
    if (!hasTarget(target, "rotate")) return {};
    // The address of mode is valid for this call only, which is enough since floatTween() reads it
    // before returning.
    return launch(floatTween(
        target.object, degrees, duration, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, float v) { t.setRotation(v); }, &mode));
}

Tween Tween::localRotate(TweenTarget target, float degrees, float duration, RotateMode mode) {
    if (!hasTarget(target, "localRotate")) return {};
    return launch(floatTween(
        target.object, degrees, duration, [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, float v) { t.setLocalRotation(v); }, &mode));
}

Tween Tween::to(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    auto core = makeCore(duration);
    auto span = std::make_shared<Span<float>>();
    span->end = to;
    core->read = [span, getter = std::move(getter)](bool relative) {
        // A missing getter starts the number from 0, and a missing setter makes the tween a plain
        // clock that still runs its callbacks.
        span->from = getter ? getter() : 0.0f;
        span->to = relative ? span->from + span->end : span->end;
    };
    core->apply = [span, setter = std::move(setter)](float p) {
        if (setter) setter(mix(span->from, span->to, p));
    };
    return launch(core);
}

Tween Tween::toInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                   float duration) {
    auto core = makeCore(duration);
    auto span = std::make_shared<Span<int>>();
    span->end = to;
    core->read = [span, getter = std::move(getter)](bool relative) {
        span->from = getter ? getter() : 0;
        span->to = relative ? span->from + span->end : span->end;
    };
    core->apply = [span, setter = std::move(setter)](float p) {
        if (!setter) return;
        // Working in double keeps large counters exact, where a float loses whole numbers above
        // 16777216, and keeps the subtraction from overflowing int.
        double from = span->from;
        double value = p >= 1.0f ? span->to : from + (span->to - from) * std::max(p, 0.0f);
        // Halves round away from zero: going from 0 to 5, p = 0.5 gives 2.5 and the setter gets 3.
        setter(static_cast<int>(std::lround(value)));
    };
    return launch(core);
}

Tween Tween::fromTo(float from, float to, float duration, std::function<void(float)> onValue) {
    auto core = makeCore(duration);
    auto span = std::make_shared<Span<float>>();
    // The start is fixed at creation, so read leaves it alone and only settles the end: from 10
    // with a relative 5 runs to 15.
    span->from = from;
    span->end = to;
    core->read = [span](bool relative) {
        span->to = relative ? span->from + span->end : span->end;
    };
    core->apply = [span, onValue = std::move(onValue)](float p) {
        if (onValue) onValue(mix(span->from, span->to, p));
    };
    return launch(core);
}

int Tween::killAll(const Object* target, bool complete) {
    // With no engine no tween can be running, so the answer is 0 and no system is looked up.
    if (!Engine::exists()) return 0;
    auto* tweens = Engine::current().findSystem<TweenSystem>();
    return tweens ? tweens->killAll(target, complete) : 0;
}

void Tween::killAll() {
    if (!Engine::exists()) return;
    if (auto* tweens = Engine::current().findSystem<TweenSystem>()) tweens->killAll();
}

bool Tween::isTweening(const Object* target) {
    if (!Engine::exists()) return false;
    auto* tweens = Engine::current().findSystem<TweenSystem>();
    return tweens && tweens->isTweening(target);
}

Tween& Tween::ease(Ease ease) {
    if (auto core = live()) core->ease = ease;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // Set this and loops() before adding the tween to a sequence, which measures the tween's total
    // length at that moment.
    if (auto core = live()) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto core = live()) {
        // Any negative count means endless and 0 is raised to 1, so loops(-5) stores -1 and
        // loops(0) plays once.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::useScaledTime(bool scaled) {
    if (auto core = live()) core->scaledTime = scaled;
    return *this;
}

Tween& Tween::relative(bool isRelative) {
    if (auto core = live()) core->relative = isRelative;
    return *this;
}

Tween& Tween::target(const Object* owner) {
    // Number tweens launch without a target, so this call is what ties them to an owner's life.
    if (auto core = live()) core->target = OwnerLink(owner);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto core = live()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto core = live()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    // Called from this tween's own setter or onUpdate, the core is marked killed at once, but a
    // requested completion waits until the current step has unwound.
    if (auto core = live()) core->kill(complete);
}

bool Tween::isActive() const {
    auto core = live();
    // A destroyed target reads as inactive even before the core is marked killed. Completion is
    // not tested, so inside onComplete the handle still reads as active.
    return core && !core->target.gone();
}

float Tween::duration() const {
    auto core = live();
    // The length of one pass, without delay or loops; for a sequence, its whole timeline.
    return core ? core->duration() : 0.0f;
}

}  // namespace fz
