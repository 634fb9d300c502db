/*
 * Links drawing, physics and particles through three hooks that connect() installs on the engine's
 * systems. The render queue asks renderPose() for a body's blended pose, the physics world ranks
 * colliders with drawnOrder(), and each moved particle system is passed to collideParticles(),
 * which kills the particles that hit something.
 */
#include "engine/bridge/PhysicsPresentation.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"

namespace fz {

namespace {

// The drawing order of what a collider stands for: its own sprite, else the first sprite
// below it (a body part's picture often sits on a child).
int drawnOrder(const Collider2D& collider) {
    const GameObject& object = collider.gameObject();
    if (auto* sprite = object.getComponent<SpriteRenderer>()) return sprite->sortingOrder();
    if (auto* sprite = object.getComponentInChildren<SpriteRenderer>())
        return sprite->sortingOrder();
    // Without a sprite the collider ranks level with one drawn at sorting order 0.
    return 0;
}

}  // namespace

PhysicsPresentation& PhysicsPresentation::connect(Engine& engine) {
    auto& presentation = engine.system<PhysicsPresentation>();
    engine.system<RenderQueue>().setPoseSource(&presentation);
    engine.system<PhysicsWorld>().setSortKeyProvider(&drawnOrder);
    // Assigned, not added to a list, so a second connect() replaces the callback instead of
    // testing particles twice. The captured system is owned by the engine through a pointer, so
    // its address stays fixed.
    engine.system<ParticleEvents>().onParticleMoved = [&presentation](ParticleSystem& particles) {
        presentation.collideParticles(particles);
    };
    return presentation;
}

bool PhysicsPresentation::renderPose(const GameObject& object, Vec2& position,
                                     float& rotationDegrees) const {
    auto* body = object.getComponent<Rigidbody2D>();
    // On a false return the output arguments are left untouched.
    if (!body || !body->isActiveAndEnabled() || body->bodyType() == RigidbodyType2D::Static) {
        return false;
    }
    auto* world = Engine::current().findSystem<PhysicsWorld>();
    if (!world) return false;
    float alpha = world->interpolationAlpha();
    position = world->interpolatedPosition(*body, alpha);
    rotationDegrees = world->interpolatedRotation(*body, alpha);
    return true;
}

void PhysicsPresentation::collideParticles(ParticleSystem& particles) {
    auto* world = Engine::current().findSystem<PhysicsWorld>();
    if (!world) return;
    std::vector<ParticleSegment> paths;
    std::vector<int> indices;
    auto all = particles.particles();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i].alive) continue;
        // The whole move is handed over as a segment, since testing the end point alone would miss
        // a collider crossed on the way.
        paths.push_back({all[i].previousPosition, all[i].position});
        indices.push_back(static_cast<int>(i));
    }
    if (paths.empty()) return;
    for (const ParticleHit& hit : world->particleHits(paths, particles.gameObject())) {
        // Hits number the paths, not the particles: if only particles 0 and 2 live, hit 1 maps
        // through indices to particle 2.
        particles.kill(indices[hit.particle]);
    }
}

}  // namespace fz
