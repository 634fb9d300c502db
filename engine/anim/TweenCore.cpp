#include "engine/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fz::detail {

namespace {
// Float frame times summed up may fall a hair short of a round duration.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void TweenCore::setDuration(float seconds) {
    duration_ = std::max(seconds, 0.0f);
}

double TweenCore::totalDuration() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration_) * std::max(loops, 1);
}

long long TweenCore::lastPass() const {
    if (infinite()) return std::numeric_limits<long long>::max() / 2;
    return std::max(loops, 1) - 1;
}

bool TweenCore::passForward(long long pass) const {
    return loopType != LoopType::Yoyo || pass % 2 == 0;
}

bool TweenCore::advance(double dt) {
    double to = position_ + dt;
    double total = totalDuration();
    if (to + kTimeEpsilon >= total) to = total;
    drive(to);
    return completed_;
}

void TweenCore::drive(double to) {
    seek(to);
    if (killed) return;
    if (!reachedEnd_) {
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::kill(bool complete) {
    if (killed) return;
    if (seeking_) {
        killed = true;
        completeOnKill_ = complete;
        return;
    }
    if (complete) this->complete();
    killed = true;
}

void TweenCore::complete() {
    if (completed_) return;
    // Marked first: a callback on the way that kills with completion again does nothing.
    completed_ = true;
    double end = totalDuration();
    if (infinite()) {
        double d = duration_;
        double intoPasses = std::max(position_ - delay, 0.0);
        double pass = d > 0.0 ? std::floor(intoPasses / d) + 1.0 : 1.0;
        end = delay + d * pass;
    }
    seek(end);
    reachedEnd_ = true;
    if (onComplete) onComplete();
}

void TweenCore::seek(double to) {
    if (seeking_) return;  // a callback of this tween asked to move it: ignore
    to = std::clamp(to, 0.0, totalDuration());
    if (started_ && to == position_) return;
    double from = position_;
    position_ = to;
    seeking_ = true;
    if (to >= from) {
        walkForward(from, to);
    } else {
        walkBackward(from, to);
    }
    seeking_ = false;
    reachedEnd_ = !infinite() && position_ >= totalDuration();
    if (killed && completeOnKill_) {
        // Killed with completion by one of its own callbacks: finish now.
        completeOnKill_ = false;
        killed = false;
        complete();
        killed = true;
    }
}

void TweenCore::walkForward(double from, double to) {
    double q0 = from - delay;
    double q1 = to - delay;
    if (q1 < 0.0) return;
    if (!started_) {
        started_ = true;
        q0 = 0.0;
        startup();
    }
    q0 = std::max(q0, 0.0);
    double d = duration_;
    if (d <= 0.0) {
        renderPass(lastPass(), 0.0, 1.0);
    } else {
        // A pass owns its end: landing exactly on a boundary renders the pass ending there.
        long long k0 = static_cast<long long>(std::floor(q0 / d));
        long long k1 = static_cast<long long>(std::ceil(q1 / d)) - 1;
        k0 = std::min(k0, lastPass());
        k1 = std::clamp(k1, k0, lastPass());
        for (long long k = k0; k <= k1 && !killed; ++k) {
            double a = std::clamp((q0 - k * d) / d, 0.0, 1.0);
            double b = std::clamp((q1 - k * d) / d, 0.0, 1.0);
            renderPass(k, a, b);
        }
    }
    if (onUpdate && !killed) onUpdate();
}

void TweenCore::walkBackward(double from, double to) {
    if (!started_) return;
    // Still within the delay: nothing was rendered to undo (a zero-length tween excepted).
    bool zeroLength = duration_ <= 0.0;
    if (from <= delay && !(zeroLength && to < delay)) return;
    double q0 = from - delay;
    double q1 = std::max(to - delay, 0.0);
    double d = duration_;
    if (d <= 0.0) {
        renderPass(0, 1.0, 0.0);
    } else {
        long long k0 = std::clamp(static_cast<long long>(std::ceil(q0 / d)) - 1, 0LL, lastPass());
        long long k1 = std::min(static_cast<long long>(std::floor(q1 / d)), k0);
        for (long long k = k0; k >= k1 && !killed; --k) {
            double a = std::clamp((q0 - k * d) / d, 0.0, 1.0);
            double b = std::clamp((q1 - k * d) / d, 0.0, 1.0);
            renderPass(k, a, b);
        }
    }
    // Back at the start: the first pass is new again when next played forward.
    if (q1 <= 0.0) currentPass_ = -1;
    if (onUpdate && !killed) onUpdate();
}

void TweenCore::renderPass(long long pass, double a, double b) {
    if (killed) return;
    if (target.gone()) {
        killed = true;
        return;
    }
    bool fresh = pass != currentPass_;
    if (fresh) {
        if (currentPass_ >= 0 && pass > currentPass_ && loopType == LoopType::Restart) {
            passStarted(pass);
        }
        currentPass_ = pass;
    }
    bool forward = passForward(pass);
    float fa = static_cast<float>(forward ? a : 1.0 - a);
    float fb = static_cast<float>(forward ? b : 1.0 - b);
    render(fa, fb, fresh && b >= a);
}

void PropertyTween::render(float /*a*/, float b, bool /*fresh*/) {
    if (apply) apply(applyEase(ease, b));
}

}  // namespace fz::detail
