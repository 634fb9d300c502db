/*
 * Builds one scene from JSON and checks that bodies, colliders and joints come out with the values
 * and links written there. The log is captured before loading, and the components are then read
 * back without any step having run. One fixed step follows, because the joints themselves, the
 * spring's length and the hinge's far anchor are settled from the objects' positions and are
 * checked only after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

class PhysicsComponentsTest : public test::PhysicsTest {};

TEST_F(PhysicsComponentsTest, SceneFilesSetBodiesCollidersAndJoints) {
    // Several values appear in more than one form: a connected body as an object with "ref" or as
    // a bare id, and a body type as a name or a number. The limits are reversed, a collider is
    // listed before its body, and one body type is unknown; the checks below rely on each of
    // these.
    auto file = nlohmann::json::parse(R"({"objects": [
      {"id": "anchor", "name": "Anchor", "position": [0, 5],
       "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
      {"id": "bob", "name": "Bob", "position": [0, 3], "scale": [2, 2], "components": [
        {"type": "Rigidbody2D", "mass": 2, "inertia": 0.3, "gravityScale": 0.5, "drag": 0.25,
         "material": {"friction": 0.1, "bounciness": 0.5}},
        {"type": "BoxCollider2D", "size": [1, 0.5], "offset": [0, 0.25], "isTrigger": true},
        {"type": "HingeJoint2D", "connectedBody": {"ref": "anchor"}, "anchor": [0, 1],
         "breakForce": "Infinity", "useLimits": true, "limits": {"min": 30, "max": -30}}]},
      {"id": "slider", "name": "Slider", "position": [3, 3], "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
        {"type": "SpringJoint2D", "connectedBody": "anchor", "frequency": 2, "breakForce": 50}],
       "children": [{"name": "Fin", "position": [1, 0],
                     "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]},
      {"name": "Late", "components": [{"type": "CircleCollider2D"}, {"type": "Rigidbody2D"}]},
      {"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Wobbly"}]}
    ]})");
    // Must exist before the scene is built, or the complaint about the unknown body type would be
    // missed.
    LogCapture log;
    SceneLoader::buildScene(scene(), file, "physics.json");

    auto* anchor = scene().find("Anchor")->getComponent<Rigidbody2D>();
    EXPECT_EQ(anchor->bodyType(), RigidbodyType2D::Static);
    GameObject* bob = scene().find("Bob");
    auto* body = bob->getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_FLOAT_EQ(body->inertia(), 0.3f);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->linearDrag(), 0.25f);
    EXPECT_EQ(body->material(), (PhysicsMaterial2D{0.1f, 0.5f}));
    auto* box = bob->getComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->attachedRigidbody(), body);
    Bounds2D bounds = box->bounds();  // scaled by 2: 2 x 1 above the offset 0.5
    // The offset 0.25 doubles to 0.5, putting the box's centre at 3.5; its height 0.5 doubles to
    // 1, so the bottom is at 3.5 - 0.5 = 3.
    EXPECT_NEAR(bounds.min.y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 2.0f, 1e-4f);
    auto* hinge = bob->getComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), anchor);
    // JSON has no literal for infinity, so the file spells it as a string.
    EXPECT_TRUE(std::isinf(hinge->breakForce()));
    EXPECT_TRUE(hinge->useLimits());
    // The file gives min 30 and max -30; the lower angle is the smaller of the two, whichever key
    // held it.
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -30.0f);

    GameObject* slider = scene().find("Slider");
    // The file gives the number 1 here, not a name.
    EXPECT_TRUE(slider->getComponent<Rigidbody2D>()->isKinematic());
    EXPECT_EQ(slider->getComponent<PolygonCollider2D>()->points().size(), 3u);
    auto* spring = slider->getComponent<SpringJoint2D>();
    EXPECT_EQ(spring->connectedBody(), anchor);
    EXPECT_FLOAT_EQ(spring->breakForce(), 50.0f);

    // The path names the parent first, then the child.
    EXPECT_EQ(scene().find("Slider/Fin")->getComponent<CircleCollider2D>()->attachedRigidbody(),
              slider->getComponent<Rigidbody2D>())
        << "a child without a body of its own joins its parent's";
    GameObject* late = scene().find("Late");
    EXPECT_EQ(late->getComponent<CircleCollider2D>()->attachedRigidbody(),
              late->getComponent<Rigidbody2D>())
        << "a body made after the collider takes it over";

    // An unknown name leaves the body Dynamic and is logged; it does not stop the scene from
    // loading.
    EXPECT_EQ(scene().find("Bad")->getComponent<Rigidbody2D>()->bodyType(),
              RigidbodyType2D::Dynamic);
    EXPECT_TRUE(log.contains("Wobbly") || log.contains("wobbly"));

    engine().step(Time::fixedDeltaTime);
    EXPECT_NE(hinge->joint(), nullptr) << "joints are made at the first step";
    // The slider at (3, 3) and the anchor at (0, 5) are 3 apart across and 2 apart in height, so
    // the length is the root of 9 + 4.
    EXPECT_NEAR(spring->distance(), std::sqrt(13.0f), 1e-4f);
    // Bob's local anchor (0, 1) doubles with his scale and is added to his position (0, 3), giving
    // (0, 5), which is exactly where the anchor body sits.
    EXPECT_EQ(hinge->connectedAnchor(), Vec2(0, 0)) << "bob's anchor (0, 5) in the anchor's space";
}

}  // namespace
}  // namespace fz
