/*
 * Checks how a Transform combines its local values with those of its parents, and what reparenting
 * does to pose, activity and the hierarchy. Expected positions are worked out by hand and compared
 * with a small tolerance, since rotations bring rounding errors. The last test covers looking up
 * objects by path.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    GameObject* parent = scene().createObject("parent");
    parent->transform().setLocalPosition({2, 1});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2});
    GameObject* child = scene().createObject("child", &parent->transform());
    child->transform().setLocalPosition({1, 0});
    child->transform().setLocalRotation(10);
    // The local point is scaled first, then rotated, then moved: (1, 0) becomes (2, 0), then (0,
    // 2) after 90 degrees, then (2, 3) with the parent at (2, 1). The angles simply add, 90 + 10.
    expectNear(child->transform().position(), {2, 3});
    EXPECT_NEAR(child->transform().rotation(), 100, 1e-4f);
    expectNear(child->transform().lossyScale(), {2, 2});
    // Setting a world position runs the same steps backwards: (0, 1) less (2, 1) is (-2, 0),
    // turned by -90 degrees (0, 2), halved (0, 1). That local and world values agree here is a
    // coincidence of these numbers.
    child->transform().setPosition({0, 1});
    expectNear(child->transform().position(), {0, 1});
    expectNear(child->transform().localPosition(), {0, 1});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseWhenAsked) {
    GameObject* a = scene().createObject("a");
    a->transform().setLocalPosition({5, 5});
    a->transform().setLocalRotation(45);
    a->transform().setLocalScale({2, 4});
    GameObject* b = scene().createObject("b");
    b->transform().setLocalPosition({1, 2});
    b->transform().setLocalRotation(30);
    // By default the world pose is kept, so the local values are recomputed against the parent's
    // offset, rotation and uneven scale.
    b->transform().setParent(&a->transform());
    expectNear(b->transform().position(), {1, 2});
    EXPECT_NEAR(b->transform().rotation(), 30, 1e-4f);
    expectNear(b->transform().lossyScale(), {1, 1});
    EXPECT_EQ(a->transform().childCount(), 1);
    // With false the local values are kept and the world pose changes instead. Without a parent
    // the two are the same, which the last check uses.
    b->transform().setParent(nullptr, false);
    EXPECT_EQ(a->transform().childCount(), 0);
    expectNear(b->transform().position(), b->transform().localPosition());
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    GameObject* a = scene().createObject("a");
    GameObject* b = scene().createObject("b", &a->transform());
    // Accepting this would close a loop in which a and b are each other's ancestors. The call
    // leaves both parents as they were.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, ReparentUnderInactiveParentDisablesTheObject) {
    class Flag : public Behaviour {
    public:
        bool on = false;
        void onEnable() override { on = true; }
        void onDisable() override { on = false; }
    };
    GameObject* hidden = scene().createObject("hidden");
    hidden->setActive(false);
    GameObject* object = scene().createObject("object");
    auto* flag = object->addComponent<Flag>();
    EXPECT_TRUE(flag->on);
    // Moving under an inactive parent changes activeInHierarchy without any setActive call, so
    // reparenting itself has to send onDisable, and onEnable on the way back.
    object->transform().setParent(&hidden->transform());
    EXPECT_FALSE(flag->on);
    object->transform().setParent(nullptr);
    EXPECT_TRUE(flag->on);
}

TEST_F(TransformTest, FindsDescendantsByPath) {
    GameObject* root = scene().createObject("root");
    GameObject* arm = scene().createObject("arm", &root->transform());
    GameObject* hand = scene().createObject("hand", &arm->transform());
    // A path given to a transform starts below that transform, whereas a path given to the scene
    // starts with the root object's name. A bare name also finds a nested object in the scene.
    EXPECT_EQ(root->transform().find("arm/hand"), &hand->transform());
    EXPECT_EQ(root->transform().find("arm/foot"), nullptr);
    EXPECT_EQ(scene().find("root/arm/hand"), hand);
    EXPECT_EQ(scene().find("hand"), hand);
    // Hand is still switched on itself; it drops out of the search because its parent is inactive.
    arm->setActive(false);
    EXPECT_EQ(scene().find("hand"), nullptr) << "find sees active objects only";
}

}  // namespace
}  // namespace fz
