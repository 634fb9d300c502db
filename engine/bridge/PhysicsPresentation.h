#pragma once

#include "engine/core/System.h"
#include "engine/render/RenderPose.h"

namespace fz {

class Engine;
class ParticleSystem;

// Where physics and drawing meet, so that neither module knows the other:
// - bodies are drawn between their last two steps (smooth at any refresh rate) while game
//   logic keeps the simulated pose;
// - point queries (a tap) find the topmost drawn collider first;
// - particles with collision on are tested against the world and die where they hit.
class PhysicsPresentation : public System, public RenderPoseSource {
public:
    // Installs the links on this engine; idempotent.
    static PhysicsPresentation& connect(Engine& engine);

    bool renderPose(const GameObject& object, Vec2& position,
                    float& rotationDegrees) const override;

private:
    void collideParticles(ParticleSystem& particles);
};

}  // namespace fz
