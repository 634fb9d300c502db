#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/OwnerLink.h"
#include "engine/core/Time.h"

namespace fz {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // each loop plays the previous one backwards
};

namespace detail {

// The timeline shared by tweens and sequences: delay, then `loops` passes of one
// duration each. seek() moves along it, splitting the way at pass ends so that each
// pass is rendered up to exactly its end.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings, fixed before the first step.
    OwnerLink target;
    float delay = 0.0f;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    bool scaledTime = false;
    bool relative = false;
    Ease ease = Ease::Default;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // State.
    Time::MadeAt made;
    bool killed = false;
    bool nested = false;  // owned by a sequence, which drives it

    float duration() const { return duration_; }
    void setDuration(float seconds);
    bool infinite() const { return loops < 0; }
    // Delay plus all passes; infinite loops make it unbounded.
    double totalDuration() const;
    bool started() const { return started_; }

    // A root tween's frame step: returns true once it has completed (onComplete ran).
    bool advance(double dt);
    // Moves to a timeline position, rendering on the way and raising onComplete when
    // the end is reached going forward.
    void drive(double to);
    // Stops it for good, first jumping to the end (of the current pass when looping
    // without end) and completing when asked; safe from inside its own callbacks.
    void kill(bool complete);

protected:
    // Reads start values at the first render after the delay.
    virtual void startup() {}
    // Renders the way from a to b within one pass, both in 0..1 of the pass in the
    // forward sense of the curve (b < a while a yoyo pass runs back). `fresh` marks the
    // first forward render of a pass, whose start point is then part of the way.
    virtual void render(float a, float b, bool fresh) = 0;
    // A Restart loop begins pass `pass` (> 0).
    virtual void passStarted(long long /*pass*/) {}

    float duration_ = 0.0f;

private:
    long long lastPass() const;
    bool passForward(long long pass) const;
    void walkForward(double from, double to);
    void walkBackward(double from, double to);
    void renderPass(long long pass, double a, double b);
    void seek(double to);
    void complete();

    double position_ = 0.0;
    long long currentPass_ = -1;
    bool started_ = false;
    bool reachedEnd_ = false;
    bool completed_ = false;
    bool seeking_ = false;
    bool completeOnKill_ = false;
};

// A tween of one value: startup() reads the start value, apply() writes the value at
// an eased progress (exactly the start at 0, exactly the end at 1).
class PropertyTween : public TweenCore {
public:
    std::function<void(bool relative)> read;
    std::function<void(float progress)> apply;

protected:
    void startup() override {
        if (read) read(relative);
    }
    void render(float a, float b, bool fresh) override;
};

}  // namespace detail
}  // namespace fz
