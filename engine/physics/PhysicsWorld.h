#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2World;

namespace fz {

class Collider2D;
class ContactTracker;
class GameObject;
class Joint2D;
class Rigidbody2D;

// The Box2D world of one engine, stepped at the fixed rate of scaled time.
//
// Each step: a body whose transform was moved by game code since the last step takes
// the transform's pose (that is how static bodies, and kinematic ones driven by tweens,
// follow their objects); colliders whose scale or place on their body changed are
// refitted; pending joints are made; the world steps; dynamic and kinematic bodies write
// their pose back into their transforms (world pose, parents first); over-strained
// joints break; then the step's contacts are reported (enter, stay, exit), then the
// joint breaks.
//
// Contact callbacks go to the active, enabled behaviours of the collider's object and,
// when the collider sits on a child of its body, of the body's object too. A collider
// that leaves the world (disabled, deactivated, destroyed) ends its contacts at once:
// the exits go out while it still exists. A refit between steps reports nothing if the
// touch goes on.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int order() const override { return -100; }

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // Whether point and ray queries see trigger colliders (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    int velocityIterations = 8;
    int positionIterations = 3;

    // Query order: higher sortKey() first, then colliders made later first. The default
    // key is 0 for all, so without a provider the order is reverse creation. The renderer
    // (or the game) installs a provider that returns the drawing order, so a tap finds the
    // topmost thing drawn first.
    void setSortKeyProvider(std::function<int(const Collider2D&)> provider);
    int sortKey(const Collider2D& collider) const;

    // Moves bodies and colliders to their transforms, as the start of a step does: for
    // queries between steps (while the game stands still) after game code moved things.
    void syncTransforms();
    // Wakes the dynamic bodies whose shapes overlap the collider's box: Box2D does not look
    // for new touches between a static shape and a sleeping body.
    void wakeBodiesOverlapping(const Collider2D& collider);
    // All colliders containing the point, in query order. Edge colliders have no inside.
    std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) const;
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
    // Every collider the ray meets within distance, nearest first (one hit per collider).
    // Colliders containing the origin come first at distance 0; a ray of zero length (or
    // zero direction) gives exactly overlapPointAll(origin), at distance 0.
    std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                      uint32_t layerMask = kAllLayers) const;
    // For each particle path, the first solid (non-trigger) collider it crosses. Each hit
    // is reported to the behaviours of the hit collider's object as
    // onParticleCollision(particleSystem), once per particle; the caller then kills or
    // bounces the particle. A path that does not move hits nothing.
    std::vector<ParticleHit> particleHits(std::span<const ParticleSegment> paths,
                                          GameObject& particleSystem,
                                          uint32_t layerMask = kAllLayers);

    // For smooth drawing between steps: the share of a step the frame's clock is past the
    // last step, and a body's pose blended between its last two steps.
    float interpolationAlpha() const;
    Vec2 interpolatedPosition(const Rigidbody2D& body, float alpha) const;
    float interpolatedRotation(const Rigidbody2D& body, float alpha) const;

    b2World& world() { return *world_; }
    b2Body& ground() { return *ground_; }
    float lastStepSeconds() const { return lastStep_; }

    void beginFrame() override;
    void fixedStep(float dt) override;
    void afterUpdate() override;

private:
    friend class Collider2D;
    friend class ContactTracker;
    friend class Joint2D;
    friend class Rigidbody2D;

    void makeWorld(Vec2 gravity);
    void startAfreshWhenEmpty();
    void add(Rigidbody2D& body);
    void add(Collider2D& collider);
    void add(Joint2D& joint);
    void remove(Rigidbody2D& body);
    void remove(Collider2D& collider);
    void remove(Joint2D& joint);
    std::vector<Collider2D*> collidersOn(const Rigidbody2D& body) const;
    ContactTracker& contacts() { return *contacts_; }

    void writeBackPoses();
    std::vector<Ref<Joint2D>> breakJoints(float dt);
    void reportJointBreaks(const std::vector<Ref<Joint2D>>& broken);
    bool queryAccepts(const Collider2D& collider, uint32_t layerMask, bool triggers) const;
    void sortForQuery(std::vector<Collider2D*>& colliders) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::function<int(const Collider2D&)> sortKeyProvider_;
    bool queriesHitTriggers_ = true;
    float lastStep_ = 0.02f;
    double accumulator_ = 0.0;
};

}  // namespace fz
