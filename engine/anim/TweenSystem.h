#pragma once

#include <memory>
#include <vector>

#include "engine/anim/TweenCore.h"
#include "engine/core/System.h"

namespace fz {

// Steps the running tweens in the afterUpdate phase, after the timers. A tween first
// steps in the frame after the one it was made in.
class TweenSystem : public System {
public:
    static constexpr int kOrder = 200;
    int order() const override { return kOrder; }

    void add(std::shared_ptr<detail::TweenCore> tween);
    int killAll(const Object* target, bool complete);
    void killAll();
    bool isTweening(const Object* target) const;
    int activeCount() const;
    // Tweens kept, running or waiting to be swept: what the system really holds.
    size_t heldCount() const { return tweens_.size(); }

    void afterUpdate() override;
    void behaviourStopped(Behaviour& behaviour) override;
    void objectDestroyed(GameObject& object) override;

private:
    void sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int dispatching_ = 0;
};

}  // namespace fz
