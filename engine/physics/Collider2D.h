#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace fz {

class PhysicsWorld;
class Rigidbody2D;

// A shape in the physics world, live while the behaviour is active and enabled. It
// becomes fixtures of the Rigidbody2D on its object or on the nearest ancestor with
// one; without such a body it makes a static body of its own that follows the
// transform. The shape is in the object's local space: offset and points are scaled by
// the transform's lossy scale, which is followed when it changes (checked every step,
// or at once with refresh()). A shape that size, offset and scale take beyond
// kMaxPhysicsLength from its body, or a body placed beyond it, is left out of the world
// (logged) until it is back within reach.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // A material of its own, over the body's.
    const std::optional<PhysicsMaterial2D>& material() const { return material_; }
    void setMaterial(std::optional<PhysicsMaterial2D> material);
    PhysicsMaterial2D effectiveMaterial() const;
    // 0..31, for the layer masks of queries.
    int layer() const { return layer_; }
    void setLayer(int layer);

    Rigidbody2D* attachedRigidbody() const { return host_; }
    // Null while the collider is not in the world.
    b2Body* body() const { return body_; }
    // World-space box around the shape; a point box at the object while not in the world.
    Bounds2D bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;
    // Where this collider stands in query order (see PhysicsWorld::setSortKeyProvider).
    int sortKey() const;
    // Unique, rising with creation: the tie-break of query order.
    uint64_t creationSerial() const { return serial_; }
    // Re-reads the transform's scale and place on the body now instead of next step.
    void refresh();

    void onEnable() final;
    void onDisable() final;

protected:
    Collider2D();

    // Maps the collider's local space into its body's frame.
    struct ShapeFrame {
        Vec2 position;
        float rotation = 0.0f;  // degrees
        Vec2 scale{1.0f, 1.0f};
        Vec2 toBody(Vec2 local) const;
        float radiusScale() const;
        bool near(const ShapeFrame& other) const;
    };
    using ShapeSink = std::function<void(const b2Shape&)>;
    // Emits the Box2D shapes of this collider in its body's frame.
    virtual void addShapes(const ShapeFrame& frame, const ShapeSink& sink) const = 0;
    // How far the shape reaches from the object's origin, unscaled: with the frame, whether
    // the physics can take it.
    virtual float reach() const = 0;
    // Subclasses call this when their geometry changed.
    void shapeChanged();

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool live() const { return world_ != nullptr; }
    Rigidbody2D* findHost() const;
    ShapeFrame currentFrame() const;
    void attach();
    // reportExits: the collider leaves the world and its contacts end now.
    void detach(bool reportExits);
    void reattach();
    void createFixtures();
    // False (logged once) when the shape in the current frame lies beyond the physics' reach.
    bool shapeWithinReach();
    void destroyFixtures();
    void beforeStep();
    void fixtureGone(b2Fixture* fixture);
    void applyMaterial();

    bool isTrigger_ = false;
    Vec2 offset_;
    std::optional<PhysicsMaterial2D> material_;
    int layer_ = 0;
    uint64_t serial_ = 0;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* host_ = nullptr;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame frame_;
    Vec2 ownSyncedPosition_;
    float ownSyncedRotation_ = 0.0f;
    bool reachReported_ = false;
};

}  // namespace fz
