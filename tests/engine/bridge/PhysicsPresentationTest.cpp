/*
 * Checks what PhysicsPresentation adds once it is connected to an engine: point queries ordered by
 * drawing order, bodies drawn between physics steps, and particles that collide with scene
 * colliders. The fixture makes the connection in its constructor, so it is in place before a test
 * creates objects. Tests then build boxes, run whole frames and compare physics state with what
 * would be drawn.
 */
#include <gtest/gtest.h>

#include "engine/bridge/PhysicsPresentation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class PhysicsPresentationTest : public test::EngineTest {
protected:
    PhysicsPresentationTest() { PhysicsPresentation::connect(engine()); }

    // Without a Rigidbody2D the box is static; pass dynamic to let it fall.
    GameObject* box(const char* name, Vec2 at, int sortingOrder, bool dynamic = false) {
        GameObject* object = scene().createObject(name);
        object->transform().setPosition(at);
        if (dynamic) object->addComponent<Rigidbody2D>();
        object->addComponent<BoxCollider2D>();
        object->addComponent<SpriteRenderer>()->setSortingOrder(sortingOrder);
        return object;
    }
};

TEST_F(PhysicsPresentationTest, ATapFindsTheTopmostDrawnColliderFirst) {
    GameObject* front = box("front", {0, 0}, 5);
    GameObject* back = box("back", {0.2f, 0}, 1);  // made later: first without the link
    frames(1);
    // The point lies 0.1 from both box centres (x = 0 and x = 0.2), so both colliders are hit and
    // only the sorting orders 5 and 1 can decide which comes first.
    auto hits = engine().system<PhysicsWorld>().overlapPointAll({0.1f, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->gameObject(), front);
    EXPECT_EQ(&hits[1]->gameObject(), back);
}

TEST_F(PhysicsPresentationTest, BodiesAreDrawnBetweenTheirLastTwoSteps) {
    GameObject* falling = box("falling", {0, 5}, 0, true);
    frames(30);
    Vec2 drawn;
    float rotation = 0;
    ASSERT_TRUE(engine().system<PhysicsPresentation>().renderPose(*falling, drawn, rotation));
    auto& world = engine().system<PhysicsWorld>();
    auto* body = falling->getComponent<Rigidbody2D>();
    // A blend factor of 0 gives the pose at the start of the last step, while the transform holds
    // the pose at its end. The body is falling, so previous.y is the upper bound for the drawn
    // height and simulated.y the lower one.
    Vec2 previous = world.interpolatedPosition(*body, 0.0f);
    Vec2 simulated = falling->transform().position();
    EXPECT_LE(drawn.y, previous.y + 1e-5f);
    EXPECT_GE(drawn.y, simulated.y - 1e-5f);
    Vec2 ignored;
    EXPECT_FALSE(engine().system<PhysicsPresentation>().renderPose(*box("ground", {0, -3}, 0),
                                                                   ignored, rotation))
        << "static things are drawn where they are";
}

TEST_F(PhysicsPresentationTest, RainStopsAtWhatItHitsAndTellsIt) {
    class Wet : public Behaviour {
    public:
        int drops = 0;
        void onParticleCollision(GameObject&) override { ++drops; }
    };
    GameObject* roof = box("roof", {0, 0}, 0);
    roof->transform().setLocalScale({4, 1});
    auto* wet = roof->addComponent<Wet>();
    GameObject* cloud = scene().createObject("cloud");
    cloud->transform().setPosition({0, 3});
    auto* rain = cloud->addComponent<ParticleSystem>();
    rain->shape = ParticleShape::Point;
    rain->startSpeed = FloatRange{0.0f};
    rain->gravityModifier = 1.0f;
    rain->rateOverTime = 20.0f;
    rain->simulationSpace = SimulationSpace::World;
    rain->collision = true;
    // 120 frames are two seconds at 60 frames a second. The drops start at rest at y = 3 and gain
    // speed from gravity alone, so some are still in the air at the end; the count asked for stays
    // low to allow for them.
    frames(120);
    EXPECT_GT(wet->drops, 10);
    for (const Particle& drop : rain->particles()) {
        EXPECT_GT(drop.position.y, 0.4f) << "no drop passes through the roof";
    }
}

}  // namespace
}  // namespace fz
