#pragma once

#include "engine/core/Math.h"

namespace fz {

class GameObject;

// Lets the physics side draw bodies between steps: for an object it moves, the world pose
// to draw this frame (interpolated), while game logic keeps seeing the simulated one. The
// object's children are drawn relative to that pose.
class RenderPoseSource {
public:
    virtual ~RenderPoseSource() = default;
    // False for objects it does not move.
    virtual bool renderPose(const GameObject& object, Vec2& position,
                            float& rotationDegrees) const = 0;
};

}  // namespace fz
