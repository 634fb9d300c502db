#pragma once

#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace fz {

class GameObject;
class PhysicsWorld;

// The physics world of the current engine, for game code (see PhysicsWorld for the
// order of query results).
class Physics2D {
public:
    static PhysicsWorld& world();

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // Queries see the world as the last step left it; this moves bodies and colliders to
    // where game code has put their transforms since (a step does it by itself).
    static void syncTransforms();
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                             float distance = kInfinity,
                                             uint32_t layerMask = kAllLayers);
    static std::vector<ParticleHit> particleHits(std::span<const ParticleSegment> paths,
                                                 GameObject& particleSystem,
                                                 uint32_t layerMask = kAllLayers);
};

}  // namespace fz
