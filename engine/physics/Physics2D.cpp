/*
 * Gives game code static access to physics by forwarding its calls to the PhysicsWorld of the
 * current engine, keeping no state of its own.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace fz {

// Looked up afresh on each call and not cached, so when another engine becomes current the next
// call already goes to that engine's world. An engine has to be current before the functions below
// are used.
PhysicsWorld& Physics2D::world() {
    return Engine::current().system<PhysicsWorld>();
}

Vec2 Physics2D::gravity() {
    return world().gravity();
}

void Physics2D::setGravity(Vec2 gravity) {
    world().setGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    return world().queriesHitTriggers();
}

void Physics2D::setQueriesHitTriggers(bool hit) {
    world().setQueriesHitTriggers(hit);
}

void Physics2D::syncTransforms() {
    world().syncTransforms();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, uint32_t layerMask) {
    return world().overlapPointAll(point, layerMask);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
    return world().overlapPoint(point, layerMask);
}

std::vector<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                             uint32_t layerMask) {
    return world().raycast(origin, direction, distance, layerMask);
}

std::vector<ParticleHit> Physics2D::particleHits(std::span<const ParticleSegment> paths,
                                                 GameObject& particleSystem, uint32_t layerMask) {
    return world().particleHits(paths, particleSystem, layerMask);
}

}  // namespace fz
