#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/TweenCore.h"

namespace fz::detail {

// Tweens and callbacks laid out on one timeline. The sequence's passes drive the
// nested tweens; callbacks fire when the timeline crosses them going forward.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    // False (and a log line) for a tween that cannot be nested here.
    bool insert(double at, const std::shared_ptr<TweenCore>& tween);
    void insertCallback(double at, std::function<void()> callback);
    void extend(double seconds);
    // Start of the item appended last, where join() puts the next one.
    double lastStart() const { return lastStart_; }

protected:
    void render(float a, float b, bool fresh) override;
    void passStarted(long long pass) override;

private:
    void renderForward(double from, double to, bool fresh);
    void renderBackward(double from, double to);
    static bool usable(TweenCore& tween);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
};

}  // namespace fz::detail
