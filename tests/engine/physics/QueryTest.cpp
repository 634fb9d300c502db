/*
 * Checks the physics world's point, ray and particle queries by building small scenes and
 * comparing which colliders come back and in what order. The names helpers turn results into
 * object names, so a failed comparison reads as words rather than pointers. Trigger and sort key
 * settings are changed on the static Physics2D and its world, so later expectations in a test
 * depend on the changes made before them. Two tests also advance the simulation; the others query
 * straight after building their scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

// Keeps the order of the result, since that order is what the tests compare.
std::vector<std::string> names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (Collider2D* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
}

class QueryTest : public test::PhysicsTest {};

TEST_F(QueryTest, PointQueryReturnsTopmostFirst) {
    GameObject* back = staticBox("back", {0, 0}, {4, 4});
    staticBox("middle", {0.5f, 0}, {2, 2});
    GameObject* front = ball("front", {0, 0.5f});
    front->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    staticBox("sensor", {0, 0}, {1, 1}, true);
    GameObject* edge = scene().createObject("edge");
    edge->addComponent<EdgeCollider2D>()->setPoints({{-1, 0}, {1, 0}});
    staticBox("elsewhere", {10, 0}, {1, 1});

    // Box sizes are full widths: back spans -2 to 2, middle -0.5 to 1.5 in x and sensor -0.5 to
    // 0.5, so the point (0.2, 0.2) lies inside each of them, while elsewhere starts at x = 9.5.
    EXPECT_EQ(names(Physics2D::overlapPointAll({0.2f, 0.2f})),
              (std::vector<std::string>{"sensor", "front", "middle", "back"}))
        << "made later first; edges have no inside";
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f})->gameObject().name(), "sensor");
    // The direction is zero too, so the query has to cope with a vector that cannot be normalised.
    EXPECT_EQ(names(Physics2D::raycast({0.2f, 0.2f}, {0, 0}, 0.0f)),
              names(Physics2D::overlapPointAll({0.2f, 0.2f})))
        << "a ray of zero length is a point query";
    EXPECT_EQ(Physics2D::overlapPoint({5, 5}), nullptr);

    // Only sensor was made as a trigger, so it alone drops out and the rest keep their order.
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics2D::overlapPointAll({0.2f, 0.2f})),
              (std::vector<std::string>{"front", "middle", "back"}));
    // Switched back on because the expectations below count on sensor being found again.
    Physics2D::setQueriesHitTriggers(true);

    // The mask has every bit set but bit 3, so a collider on layer 3 is skipped and the three on
    // other layers stay.
    back->getComponent<BoxCollider2D>()->setLayer(3);
    EXPECT_EQ(names(Physics2D::overlapPointAll({0.2f, 0.2f}, ~(1u << 3))),
              (std::vector<std::string>{"sensor", "front", "middle"}));

    // The renderer's drawing order, once installed, decides.
    Physics2D::world().setSortKeyProvider(
        [](const Collider2D& c) { return c.gameObject().name() == "back" ? 10 : 0; });
    // Key 10 lifts back from last place to first. The other three tie at 0 and keep the
    // later-made-first order among themselves.
    EXPECT_EQ(names(Physics2D::overlapPointAll({0.2f, 0.2f})),
              (std::vector<std::string>{"back", "sensor", "front", "middle"}));
}

TEST_F(QueryTest, InactiveOrDisabledCollidersAreNotFound) {
    GameObject* a = staticBox("a", {0, 0}, {1, 1});
    GameObject* b = staticBox("b", {0, 0}, {1, 1});
    // The two ways to switch a collider off are tried side by side: a through its whole object, b
    // through the component alone.
    a->setActive(false);
    b->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 0}).empty());
    a->setActive(true);
    // b is still disabled, so only a comes back.
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 0})), (std::vector<std::string>{"a"}));
}

// A hint step stands the game still while a slider is dragged; it must be found where it is.
TEST_F(QueryTest, QueriesSeeMovedTransformsOnceSynced) {
    GameObject* slab = staticBox("slab", {0, 0}, {1, 1});
    GameObject* crate = ball("crate", {0, 3});
    crate->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    frames(1);
    // No frame runs from here on: no step moves the world.
    slab->transform().setPosition({3, 0});
    crate->transform().setPosition({-3, 3});
    // setPosition writes the transform only, while the query reads the physics world, so the new
    // place is still empty there.
    EXPECT_EQ(Physics2D::overlapPoint({3, 0}), nullptr) << "the world is as the last step left it";

    Physics2D::syncTransforms();
    // The hit is kept in a variable so that it can be checked for null before it is dereferenced.
    Collider2D* slabHit = Physics2D::overlapPoint({3, 0});
    ASSERT_NE(slabHit, nullptr);
    EXPECT_EQ(&slabHit->gameObject(), slab);
    // The old place must be empty as well: the collider has moved, not been added a second time.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    Collider2D* crateHit = Physics2D::overlapPoint({-3, 3});
    ASSERT_NE(crateHit, nullptr);
    EXPECT_EQ(&crateHit->gameObject(), crate) << "bodies move too";
}

TEST_F(QueryTest, RaycastHitsAreSortedByDistance) {
    // Made in the reverse of the expected order, so returning hits in creation order would fail.
    // The box above spans y from 2.5 to 3.5 and is clear of the ray along y = 0.
    staticBox("far", {6, 0}, {1, 1});
    staticBox("near", {2, 0}, {1, 1});
    staticBox("start", {0, 0}, {1, 1});
    staticBox("above", {4, 3}, {1, 1});

    // The direction has length 2 on purpose. Distances must still come out in world units: the
    // face of near is at 2 - 0.5 = 1.5, not at 0.75.
    std::vector<RaycastHit2D> hits = Physics2D::raycast({0, 0}, {2, 0}, 10.0f);

    EXPECT_EQ(names(hits), (std::vector<std::string>{"start", "near", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f) << "the origin lies inside it";
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);
    // The ray enters far at 6 - 0.5 = 5.5, and the normal of that face points back against the
    // ray.
    EXPECT_NEAR(hits[2].point.x, 5.5f, 1e-4f);
    EXPECT_NEAR(hits[2].normal.x, -1.0f, 1e-4f);
    // A length of 3 reaches near at 1.5 but ends before far at 5.5.
    EXPECT_EQ(names(Physics2D::raycast({0, 0}, {1, 0}, 3.0f)),
              (std::vector<std::string>{"start", "near"}));
}

TEST_F(QueryTest, ConcavePolygonIsSolidOnlyInsideItsOutline) {
    GameObject* ell = scene().createObject("ell");
    ell->transform().setLocalScale({2, 2});
    ell->addComponent<PolygonCollider2D>()->setPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // In the polygon's own units this point is (1.75, 0.5). The notch point below is (1.5, 1.5),
    // which lies within the bounding box but outside the outline, so a test against the box alone
    // would wrongly hit.
    EXPECT_NE(Physics2D::overlapPoint({3.5f, 1.0f}), nullptr) << "the foot (scaled by 2)";
    EXPECT_NE(Physics2D::overlapPoint({1.0f, 3.5f}), nullptr) << "the upright";
    EXPECT_EQ(Physics2D::overlapPoint({3.0f, 3.0f}), nullptr) << "the notch";
}

// Moves a few points down each physics step and kills those that hit something, as a
// particle system does with its collision module.
class FakeEmitter : public Behaviour {
public:
    // Three start above a crate that reaches from x = -1 to 1; the one at x = 5 has nothing below
    // it.
    std::vector<Vec2> particles{{-0.5f, 3}, {0, 3}, {0.5f, 3}, {5, 3}};
    std::vector<ParticleHit> hits;
    // Each step turns every living particle into a segment 0.2 long and asks for the hits of all
    // of them in one call. Particles without a hit move to the end of their segment, the others
    // are left out.
    void fixedUpdate() override {
        std::vector<ParticleSegment> paths;
        for (Vec2 p : particles) paths.push_back({p, p - Vec2{0, 0.2f}});
        std::vector<ParticleHit> found = Physics2D::particleHits(paths, gameObject());
        std::vector<Vec2> alive;
        for (size_t i = 0; i < paths.size(); ++i) {
            // A hit names its particle by its index in paths, so the survivors go into a new list;
            // erasing on the way would shift the indices.
            bool hit =
                std::any_of(found.begin(), found.end(), [&](auto& h) { return h.particle == i; });
            if (!hit) alive.push_back(paths[i].to);
        }
        particles = alive;
        // Hits pile up over all steps, so a stored particle index refers to the list of its own
        // step and not to the current one.
        hits.insert(hits.end(), found.begin(), found.end());
    }
};

TEST_F(QueryTest, ParticlesFallingOnAColliderReportToIt) {
    GameObject* crate = staticBox("crate", {0, 0}, {2, 1});
    staticBox("mist", {0, 1.5f}, {4, 1}, true);  // triggers do not stop particles
    // The this-> is needed because the new variable is already in scope in its own initializer and
    // hides the fixture's log method.
    test::ContactLog* log = this->log(crate);
    GameObject* rain = scene().createObject("rain");
    auto* emitter = rain->addComponent<FakeEmitter>();

    seconds(1.0f);

    // One event for each of the three particles that hit, carrying the name of the emitter's
    // object.
    EXPECT_EQ(log->events, (std::vector<std::string>(3, "particle:rain")));
    ASSERT_EQ(emitter->hits.size(), 3u);
    for (const ParticleHit& hit : emitter->hits) {
        EXPECT_EQ(hit.collider, crate->getComponent<BoxCollider2D>());
        // The crate is 1 high and centred on 0, so its top is at 0.5. The hit point lies on that
        // surface, not at either end of the particle's segment.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    ASSERT_EQ(emitter->particles.size(), 1u) << "the one that missed keeps falling";
    // Falling from 3 to below -5 is more than 8 units, so at 0.2 a step the second must hold over
    // 40 physics steps.
    EXPECT_LT(emitter->particles[0].y, -5.0f);
}

}  // namespace
}  // namespace fz
