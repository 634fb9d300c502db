/*
 * Lays items out by start second and turns each step of the sequence's own pass into steps of the
 * nested tweens. Inserting grows the duration; render() then scales pass fractions by it and walks
 * the items forward, or in reverse when the step goes back. Items stay in insertion order, not
 * time order, and a dead tween is skipped while the rest play on.
 */
#include "engine/anim/SequenceCore.h"

#include <algorithm>

#include "engine/io/Log.h"

namespace fz::detail {

bool SequenceCore::insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->killed) return false;
    if (tween->nested || tween->started()) {
        logError("Sequence: a tween can join one sequence only, before it has started");
        return false;
    }
    if (tween->infinite()) {
        logError("Sequence: a nested tween cannot loop without end; it plays once");
        tween->loops = 1;
    }
    tween->nested = true;
    at = std::max(at, 0.0);
    items_.push_back({at, tween, nullptr});
    lastStart_ = at;
    // The length is measured once, here: a 0.5 s tween at 0.8 stretches a 1.0 s sequence to 1.3,
    // but a delay or loop count set on it later does not.
    setDuration(static_cast<float>(std::max<double>(duration_, at + tween->totalDuration())));
    return true;
}

void SequenceCore::insertCallback(double at, std::function<void()> callback) {
    at = std::max(at, 0.0);
    items_.push_back({at, nullptr, std::move(callback)});
    lastStart_ = at;
    setDuration(static_cast<float>(std::max<double>(duration_, at)));
}

void SequenceCore::extend(double seconds) {
    // lastStart_ stays put, so a join() after an interval lines up with the item before the gap.
    setDuration(static_cast<float>(duration_ + std::max(seconds, 0.0)));
}

bool SequenceCore::usable(TweenCore& tween) {
    if (tween.killed) return false;
    if (tween.target.gone()) {
        tween.killed = true;
        return false;
    }
    return true;
}

void SequenceCore::render(float a, float b, bool fresh) {
    double d = duration_;
    if (b >= a) {
        renderForward(a * d, b * d, fresh);
    } else {
        renderBackward(a * d, b * d);
    }
}

void SequenceCore::renderForward(double from, double to, bool fresh) {
    // Index loop: a callback may append to this sequence.
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
        // A copy, since a callback that appends may reallocate items_ under a reference.
        Item item = items_[i];
        if (item.callback) {
            // The start of the step is excluded, so a callback at 0.5 fires on 0.4 to 0.5 and not
            // again on 0.5 to 0.6. A fresh pass includes it, or a callback at 0 would be missed.
            bool reached = (item.at > from || (fresh && item.at == from)) && item.at <= to;
            if (reached) item.callback();
            continue;
        }
        TweenCore& tween = *item.tween;
        double end = item.at + tween.totalDuration();
        if (to < item.at || from > end || !usable(tween)) continue;
        // The clamp lands a tween on its exact end when a step jumps past it.
        tween.drive(std::clamp(to - item.at, 0.0, tween.totalDuration()));
    }
}

void SequenceCore::renderBackward(double from, double to) {
    for (size_t i = items_.size(); i-- > 0 && !killed;) {
        Item item = items_[i];
        if (!item.tween) continue;
        TweenCore& tween = *item.tween;
        double end = item.at + tween.totalDuration();
        if (from < item.at || to > end || !usable(tween)) continue;
        tween.drive(std::clamp(to - item.at, 0.0, tween.totalDuration()));
    }
}

void SequenceCore::passStarted(long long /*pass*/) {
    // Back to the start values, last first, so that tweens of one property unwind in order.
    for (size_t i = items_.size(); i-- > 0 && !killed;) {
        Item item = items_[i];
        // Driving to 0 also clears the nested tween's completed mark, so its onComplete can fire
        // again in the new pass.
        if (item.tween && item.tween->started() && usable(*item.tween)) item.tween->drive(0.0);
    }
}

}  // namespace fz::detail
