#pragma once

#include "game/play/ManBodyItem.h"

namespace fizzle {

// The hero's head: torn off, it blows the hero up; reached by rain, it wins the level.
class ManHead : public ManBodyItem {
public:
    bool failed = false;  // the hero has exploded: rain no longer wins
    bool finish = false;  // the win has been reported

    // Replaces the body part's handler: the head does not fall free, the hero explodes.
    void onJointBreak(fz::Joint2D& joint) override;
    void onParticleCollision(fz::GameObject& particleSystem) override;
};

}  // namespace fizzle
