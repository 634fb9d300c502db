/*
 * Checks when a glass pane breaks, first with hand-made contacts passed straight to
 * onCollisionEnter, then with blocks falling under real physics. The panes are held through
 * fz::Ref, which turns false once the object is destroyed, so an empty reference means a broken
 * pane.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collision2D.h"
#include "game/play/Glass.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

struct StrikeCase {
    std::vector<float> impulses;  // normal impulse of each contact point, the first one counts
    bool breaks;
};

class GlassStrikeTest : public HeroTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(GlassStrikeTest, BreaksWhenTheFirstContactIsHardEnough) {
    fz::Ref<fz::GameObject> pane = fz::instantiate("Prefabs/Level/Glass", {0, 0});
    ASSERT_TRUE(pane);
    auto* glass = pane->getComponent<Glass>();
    EXPECT_FLOAT_EQ(glass->brokenForce, 60.0f);
    fz::Collision2D hit;
    for (float impulse : GetParam().impulses) {
        fz::ContactPoint2D contact;
        contact.normalImpulse = impulse;
        hit.contacts.push_back(contact);
    }
    glass->onCollisionEnter(hit);
    // The pane is looked at a frame after the hit, when a broken one is gone and its shards are in
    // the scene.
    frames(1);

    EXPECT_EQ(!pane, GetParam().breaks);
    EXPECT_EQ(rootsNamed("GlassShards"), GetParam().breaks ? 1 : 0);
}

// 60 itself breaks the pane and 59.9 does not. In {10, 500} the hard second contact is ignored,
// and a hit without contacts must leave the pane whole.
INSTANTIATE_TEST_SUITE_P(Impulses, GlassStrikeTest,
                         ::testing::Values(StrikeCase{{60.0f}, true}, StrikeCase{{59.9f}, false},
                                           StrikeCase{{200.0f}, true},
                                           StrikeCase{{10.0f, 500.0f}, false},
                                           StrikeCase{{}, false}));

using GlassTest = HeroTest;

// What a falling block delivers: a heavy one at speed breaks the pane, a light one bounces off.
TEST_F(GlassTest, AHeavyBlockBreaksThePaneALightOneDoesNot) {
    auto dropOnPane = [&](float x, float mass) {
        fz::Ref<fz::GameObject> pane = fz::instantiate("Prefabs/Level/Glass", {x, 0}, 90);
        fz::GameObject* block = addPlank({x, 3}, {0.4f, 0.4f});
        block->addComponent<fz::Rigidbody2D>()->setMass(mass);
        return pane;
    };
    // The two panes stand 4 units apart, so neither block can strike the other's pane; only the
    // mass differs.
    fz::Ref<fz::GameObject> struckHard = dropOnPane(-2, 20.0f);
    fz::Ref<fz::GameObject> struckSoftly = dropOnPane(2, 0.5f);
    seconds(1.0f);

    EXPECT_FALSE(struckHard);
    EXPECT_TRUE(struckSoftly);
}

}  // namespace
}  // namespace fizzle::test
