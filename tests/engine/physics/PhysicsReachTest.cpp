// Sizes and places Box2D cannot take, from a scene file or from code: refused with the reason,
// and the world steps on without tripping Box2D's assertions.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

class PhysicsReachTest : public test::PhysicsTest {
protected:
    // A dynamic crate over a floor between two ledges, as in a level: whatever the case adds
    // must not stop the world.
    void buildWithFloorAndCrate(const std::string& objects) {
        auto file = nlohmann::json::parse(R"({"objects": [
          {"name": "Floor", "position": [0, -2],
           "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
          {"name": "LedgeL", "position": [-3.4, 0],
           "components": [{"type": "BoxCollider2D", "size": [2.2, 0.72]}]},
          {"name": "LedgeR", "position": [3.4, 0],
           "components": [{"type": "BoxCollider2D", "size": [2.2, 0.72]}]},
          {"name": "Crate", "position": [0, 1],
           "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})" +
                                          objects + "]}");
        SceneLoader::buildScene(scene(), file, "reach.json");
    }
};

struct RefusedField {
    const char* name;
    const char* object;  // one scene object whose field is beyond reach
    const char* logged;  // what the log names
};

class RefusedAtLoad : public PhysicsReachTest,
                      public ::testing::WithParamInterface<RefusedField> {};

TEST_P(RefusedAtLoad, TheFieldKeepsItsValueAndTheWorldSteps) {
    LogCapture log;
    buildWithFloorAndCrate(std::string(",") + GetParam().object);
    EXPECT_TRUE(log.contains(GetParam().logged)) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("the physics takes")) << ::testing::PrintToString(log.lines());
    seconds(3.0f);
    // The crate came to rest on the floor: nothing odd was in the world.
    EXPECT_NEAR(scene().find("Crate")->transform().position().y, -1.0f, 0.05f);
}

const RefusedField kRefusedFields[] = {
    // A box this large tripped Box2D's time-of-impact assertion (1e8 did not).
    {"BoxSize",
     R"({"name": "Huge", "position": [0, 1],
         "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e10, 1e10]}]})",
     "BoxCollider2D.size"},
    {"CircleRadius",
     R"({"name": "Huge", "position": [0, 5], "components": [{"type": "Rigidbody2D"},
         {"type": "CircleCollider2D", "radius": 1e10}]})",
     "CircleCollider2D.radius"},
    {"Offset",
     R"({"name": "Far", "position": [6, 6],
         "components": [{"type": "BoxCollider2D", "offset": [0, -1e10]}]})",
     "BoxCollider2D.offset"},
    {"PolygonPoint",
     R"({"name": "Spike", "position": [6, 6], "components": [{"type": "PolygonCollider2D",
         "points": [[0, 0], [1, 0], [0, 1e10]]}]})",
     "PolygonCollider2D.points"},
    {"EdgePoint",
     R"({"name": "Rail", "position": [6, 6],
         "components": [{"type": "EdgeCollider2D", "points": [[0, 0], [1e10, 5]]}]})",
     "EdgeCollider2D.points"},
    {"HingeAnchor",
     R"({"name": "Pin", "position": [3, 3], "components": [{"type": "Rigidbody2D"},
         {"type": "CircleCollider2D"}, {"type": "HingeJoint2D", "anchor": [1e10, 0]}]})",
     "HingeJoint2D.anchor"},
    {"SpringDistance",
     R"({"name": "Coil", "position": [3, 3], "components": [{"type": "Rigidbody2D"},
         {"type": "CircleCollider2D"}, {"type": "SpringJoint2D", "distance": -1e10}]})",
     "SpringJoint2D.distance"},
};

INSTANTIATE_TEST_SUITE_P(PhysicsReach, RefusedAtLoad, ::testing::ValuesIn(kRefusedFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsReachTest, RefusedFieldsKeepTheirDefaults) {
    LogCapture log;
    buildWithFloorAndCrate(R"(,
      {"name": "Box", "components": [{"type": "BoxCollider2D", "size": [2, 1e7],
                                       "offset": [1e12, 0]}]},
      {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 2e6}]},
      {"name": "Outline", "components": [{"type": "PolygonCollider2D",
                                           "points": [[0, 0], [1, 0], [0, 1e10]]}]})");
    auto* box = scene().find("Box")->getComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vec2(1, 1));
    EXPECT_EQ(box->offset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(scene().find("Ball")->getComponent<CircleCollider2D>()->radius(), 0.5f);
    EXPECT_EQ(scene().find("Outline")->getComponent<PolygonCollider2D>()->points().size(), 4u);
    EXPECT_EQ(log.lines().size(), 4u) << "one line per refused field";
}

// A number no float or int holds: an infinite drag tripped Box2D's body assertion, a layer or
// body type of 1e10 was undefined to cast.
TEST_F(PhysicsReachTest, NumbersOutOfRangeKeepTheirFields) {
    LogCapture log;
    buildWithFloorAndCrate(R"(,
      {"name": "Odd", "position": [6, 6], "components": [
        {"type": "Rigidbody2D", "drag": 1e39, "angularDrag": -1e39, "mass": 1e39,
         "bodyType": 1e10, "gravityScale": 1e39, "material": {"friction": 1e39}},
        {"type": "CircleCollider2D", "layer": 1e10},
        {"type": "HingeJoint2D", "limits": {"min": -1e39, "max": 30}, "motorSpeed": 1e39},
        {"type": "SpringJoint2D", "frequency": 1e39, "dampingRatio": -1e39}]})");
    GameObject* odd = scene().find("Odd");
    auto* body = odd->getComponent<Rigidbody2D>();
    EXPECT_EQ(body->linearDrag(), 0.0f);
    EXPECT_EQ(body->angularDrag(), 0.05f);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->gravityScale(), 1.0f);
    EXPECT_FALSE(body->material().has_value());
    EXPECT_EQ(odd->getComponent<CircleCollider2D>()->layer(), 0);
    EXPECT_EQ(odd->getComponent<HingeJoint2D>()->lowerAngle(), 0.0f);
    EXPECT_EQ(odd->getComponent<HingeJoint2D>()->motorSpeed(), 0.0f);
    EXPECT_EQ(log.lines().size(), 11u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Rigidbody2D.drag: number out of range"));
    seconds(1.0f);
    body->setLinearDrag(kInfinity);
    body->setAngularDrag(-kInfinity);
    EXPECT_EQ(body->linearDrag(), 0.0f) << "from code too";
    seconds(1.0f);
}

TEST_F(PhysicsReachTest, AnOutlineWithTooManyCornersIsRefused) {
    std::string points;
    for (size_t i = 0; i <= kMaxColliderPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kMaxColliderPoints + 1) * 6.283f;
        points += (i ? ", [" : "[") + std::to_string(std::cos(t)) + ", " +
                  std::to_string(std::sin(t)) + "]";
    }
    LogCapture log;
    buildWithFloorAndCrate(
        R"(, {"name": "Gear", "components": [{"type": "PolygonCollider2D", "points": [)" + points +
        "]}]}");
    EXPECT_TRUE(log.contains("more than the 128 a collider takes"))
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(scene().find("Gear")->getComponent<PolygonCollider2D>()->points().size(), 4u);
}

TEST_F(PhysicsReachTest, TheLargestSizesItTakesStillStep) {
    LogCapture log;
    buildWithFloorAndCrate(R"(,
      {"name": "Wide", "position": [0, 3], "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D", "size": [1e6, 1]}]},
      {"name": "Far", "position": [1e6, 1e6], "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "radius": 1e6}]})");
    seconds(2.0f);
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

TEST_F(PhysicsReachTest, ADynamicBoxScaledBeyondReachLeavesTheWorldUntilScaledBack) {
    LogCapture log;
    buildWithFloorAndCrate("");
    GameObject* crate = scene().find("Crate");
    auto* box = crate->getComponent<BoxCollider2D>();
    seconds(1.0f);
    crate->transform().setLocalScale({1e10f, 1e10f});
    seconds(1.0f);  // tripped Box2D's time-of-impact assertion
    EXPECT_EQ(box->bounds().size(), Vec2(0, 0)) << "no shape in the world";
    crate->transform().setLocalScale({1e10f, 2e10f});
    seconds(0.5f);
    EXPECT_EQ(log.lines().size(), 1u) << "told once: " << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Crate: collider shape reaches"));

    crate->transform().setLocalScale({1.0f, 1.0f});
    crate->getComponent<Rigidbody2D>()->setPosition({0, 1});
    seconds(2.0f);
    EXPECT_NEAR(box->bounds().size().x, 1.0f, 1e-3f) << "back in the world";
    EXPECT_NEAR(crate->transform().position().y, -1.0f, 0.05f) << "and on the floor again";
}

TEST_F(PhysicsReachTest, BodiesAreNeverPlacedBeyondReach) {
    buildWithFloorAndCrate("");
    GameObject* crate = scene().find("Crate");
    auto* body = crate->getComponent<Rigidbody2D>();
    LogCapture log;
    body->setPosition({0, 1e10f});
    EXPECT_EQ(crate->transform().position(), Vec2(0, 1)) << "refused whole";
    EXPECT_TRUE(log.contains("Crate: rigid body not moved to (0, 1e+10)"));

    crate->transform().setPosition({-1e10f, 0});  // game code moving the transform
    seconds(0.5f);
    EXPECT_TRUE(log.contains("Crate: ignoring a transform at (-1e+10, 0)"));
    EXPECT_LT(std::abs(body->position().x), 1.0f) << "the body stayed where it was";

    GameObject* late = scene().createObject("Late");
    late->transform().setPosition({1e10f, 0});
    late->addComponent<Rigidbody2D>();
    late->addComponent<CircleCollider2D>();
    EXPECT_TRUE(log.contains("Late: rigid body placed at (1e+10, 0)"));
    GameObject* post = scene().createObject("Post");
    post->transform().setPosition({0, -1e10f});
    post->addComponent<BoxCollider2D>();
    EXPECT_TRUE(log.contains("Post: collider placed at (0, -1e+10)"));
    seconds(1.0f);
}

}  // namespace
}  // namespace fz
