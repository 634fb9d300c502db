/*
 * Checks how the hero's parts are pushed apart, dressed, layered and judged. Some tests use the
 * shipped hero template, while others build small figures by hand, with positions and sorting
 * orders chosen so that the expected numbers are easy to work out. ManReDeal needs its settings
 * before it awakes, so its figure is made inside a build scope; ManSortLayer is set up on live
 * objects and checked after a frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ManSkin.h"
#include "game/play/ManReDeal.h"
#include "game/play/ManSortLayer.h"
#include "game/play/scenery/RealTimeParticle.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

using ManPartsTest = HeroTest;

// A weightless-world hero of two loose parts to the right of its explosion anchor.
struct TwoPartHero {
    Man* man = nullptr;
    fz::Rigidbody2D* near = nullptr;
    fz::Rigidbody2D* far = nullptr;
};

// Sets up a push that can be measured. Gravity is off and the two bodies are alike except for
// their distance from the anchor, 1 and 2 units along x, so their speeds should compare as 1 to 2.
// The materials and the hinge are there so that the test can see explodeBody remove the first and
// disable the second.
TwoPartHero buildTwoPartHero(fz::Scene& scene) {
    fz::Physics2D::setGravity({0, 0});
    TwoPartHero hero;
    fz::GameObject* root = scene.createObject("Man");
    fz::GameObject* anchor = scene.createObject("explodeAnchor", &root->transform());
    anchor->transform().setPosition({0, 0});
    auto addPart = [&](const char* name, fz::Vec2 at) {
        fz::GameObject* part = scene.createObject(name, &root->transform());
        part->transform().setPosition(at);
        auto* body = part->addComponent<fz::Rigidbody2D>();
        body->setMaterial(fz::PhysicsMaterial2D{0.9f, 0.8f});
        part->addComponent<fz::CircleCollider2D>()->setRadius(0.1f);
        return body;
    };
    hero.near = addPart("near", {1, 0});
    hero.far = addPart("far", {2, 0});
    auto* joint = hero.far->gameObject().addComponent<fz::HingeJoint2D>();
    // The hinge sits on far and ties it to near. If it stayed enabled after the explosion, the
    // parts would drag on each other and their speeds would lose the 1 to 2 ratio.
    joint->setConnectedBody(hero.near);
    hero.man = root->addComponent<Man>();
    hero.man->explodeAnchor = anchor;
    return hero;
}

TEST_F(ManPartsTest, APartTwiceAsFarFromTheAnchorIsPushedTwiceAsHard) {
    TwoPartHero hero = buildTwoPartHero(scene());
    frames(1);
    hero.man->explodeBody();
    // The speeds are read after a frame of physics has acted on the push.
    frames(1);

    float nearSpeed = hero.near->velocity().x, farSpeed = hero.far->velocity().x;
    EXPECT_GT(nearSpeed, 0.0f) << "pushed away from the anchor";
    EXPECT_NEAR(farSpeed / nearSpeed, 2.0f, 0.01f);
    EXPECT_NEAR(hero.near->velocity().y, 0.0f, 1e-4f);
    EXPECT_FALSE(hero.far->gameObject().getComponent<fz::HingeJoint2D>()->enabled());
    EXPECT_FALSE(hero.near->material().has_value()) << "the parts lose their materials";
    EXPECT_FALSE(hero.far->material().has_value());
}

TEST_F(ManPartsTest, ReDealLiftsAndDressesEveryPartOfTheShippedHero) {
    Man* man = addHero();
    // No frame has run yet, so the orders and skins checked here must already be in place when the
    // template has been created.
    auto renderers = man->gameObject().getComponentsInChildren<fz::SpriteRenderer>(true);
    ASSERT_EQ(renderers.size(), 11u) << "ten body parts and the spark";
    for (auto* renderer : renderers) {
        EXPECT_GE(renderer->sortingOrder(), 100) << renderer->gameObject().name();
        auto* skin = renderer->gameObject().getComponent<ManSkin>();
        ASSERT_NE(skin, nullptr) << renderer->gameObject().name();
        EXPECT_EQ(skin->key, renderer->gameObject().name()) << "keyed by the sprite it shows";
    }
    EXPECT_EQ(man->head->getComponent<fz::SpriteRenderer>()->sortingOrder(), 112);
    auto* sparks = man->lead->getComponent<fz::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->sortingOrder(), 114);
}

TEST_F(ManPartsTest, TheShippedHeroWearsTheSelectedCharacter) {
    Man* man = addHero();
    frames(1);
    // The style changes after the hero has been built and has run a frame, so parts already on
    // show have to swap their sprites.
    ManStyleManager::instance().changeManStyle("2");
    auto renderers = man->gameObject().getComponentsInChildren<fz::SpriteRenderer>(true);
    for (auto* renderer : renderers) {
        ASSERT_NE(renderer->sprite(), nullptr) << renderer->gameObject().name();
        // The folder shows which character the sprite belongs to, and the name below shows that
        // the part got its own piece of that character, not another part's.
        EXPECT_EQ(renderer->sprite()->file().parent_path().filename(), "man2");
        EXPECT_EQ(renderer->sprite()->name(), renderer->gameObject().name());
    }
}

TEST_F(ManPartsTest, AHeroDroppedFromTheTopOfTheViewLandsInOnePiece) {
    addPlank({0, -7}, {6, 0.3f});
    Man* man = addHero({0, 6});
    seconds(3.0f);

    EXPECT_FALSE(man->hasExploded());
    for (fz::Transform* child : man->transform().children()) {
        // Compares two booleans that must differ. For link the right side is false, so it must
        // have no hinge; for another part it is true, so its hinge must still be there.
        EXPECT_NE(child->gameObject().getComponent<fz::HingeJoint2D>() == nullptr,
                  child->gameObject().name() != "link")
            << child->gameObject().name() << " kept its joint";
    }
    // An unbroken hero keeps its ten parts as children; one that had come away from the root would
    // lower the count.
    EXPECT_EQ(man->transform().childCount(), 10);
    // The plank's top is at -7 + 0.15 = -6.85, so a head below -5.5 is within 1.35 units of it
    // after starting near y = 6.
    EXPECT_LT(man->head->transform().position().y, -5.5f) << "it did land";
}

TEST_F(ManPartsTest, TheHeroIsJudgedByItsHead) {
    addPlank({0, -1.1f}, {3, 0.3f});
    Man* man = addHero();
    // Gives the hero time to settle on the plank, whose top is at -1.1 + 0.15 = -0.95. Checked too
    // early, it could still be moving.
    seconds(2.0f);
    EXPECT_TRUE(man->isInScreen());
    EXPECT_FALSE(man->isMoving()) << "standing still";

    auto* head = man->head->getComponent<fz::Rigidbody2D>();
    // Just the head's body is changed, and no frame runs before the checks, so the answers must
    // come from its current velocity and position.
    head->setVelocity({0, 0.5f});
    EXPECT_TRUE(man->isMoving());
    head->setPosition({0, 9});
    EXPECT_FALSE(man->isInScreen()) << "above the view's top edge at 8";
}

TEST_F(ManPartsTest, ReDealGivesParticlePartsTheRealTimeDriverWhenItExists) {
    // Declared outside the block because the build scope has to close, letting the parts awake,
    // before they can be checked.
    fz::GameObject* root = nullptr;
    fz::GameObject* nested = nullptr;
    fz::GameObject* spark = nullptr;
    fz::SpriteRenderer* picture = nullptr;
    fz::SpriteRenderer* selfRenderer = nullptr;
    {
        // As a template builds it: the settings are in place before anything awakes.
        fz::Scene::BuildScope build(scene());
        root = scene().createObject("figure");
        nested = scene().createObject("arm", &root->transform());
        // The spark is a grandchild of the root, so the dealing has to reach below the direct
        // children.
        spark = scene().createObject("spark", &nested->transform());
        spark->addComponent<fz::ParticleSystem>()->setSortingOrder(3);
        picture = nested->addComponent<fz::SpriteRenderer>();
        picture->setSortingOrder(2);
        selfRenderer = root->addComponent<fz::SpriteRenderer>();
        root->addComponent<ManReDeal>()->baseOrder = 50;
    }

    // An order becomes baseOrder plus its old value: 50 + 3 for the spark and 50 + 2 for the
    // picture.
    EXPECT_EQ(spark->getComponent<fz::ParticleSystem>()->sortingOrder(), 53);
    EXPECT_NE(spark->getComponent<RealTimeParticle>(), nullptr);
    EXPECT_EQ(picture->sortingOrder(), 52);
    EXPECT_EQ(nested->getComponent<ManSkin>(), nullptr) << "a part without a sprite has no key";
    EXPECT_EQ(selfRenderer->sortingOrder(), 0) << "only descendants are dealt";
}

TEST_F(ManPartsTest, SortLayerLiftsEverySpriteAndTheListedParticles) {
    fz::GameObject* root = scene().createObject("figure");
    fz::GameObject* arm = scene().createObject("arm", &root->transform());
    fz::GameObject* hand = scene().createObject("hand", &arm->transform());
    arm->addComponent<fz::SpriteRenderer>()->setSortingOrder(1);
    hand->addComponent<fz::SpriteRenderer>()->setSortingOrder(2);
    auto* listed = hand->addComponent<fz::ParticleSystem>();
    auto* unlisted = arm->addComponent<fz::ParticleSystem>();
    auto* layer = root->addComponent<ManSortLayer>();
    layer->baseLayer = 20;
    // Lists the hand's system and leaves out the arm's, so the first ends at 20 and the second
    // stays at 0. Sprites need no listing: theirs become 20 + 1 and 20 + 2.
    layer->ps = {listed};
    frames(1);

    EXPECT_EQ(arm->getComponent<fz::SpriteRenderer>()->sortingOrder(), 21);
    EXPECT_EQ(hand->getComponent<fz::SpriteRenderer>()->sortingOrder(), 22);
    EXPECT_EQ(listed->sortingOrder(), 20);
    EXPECT_EQ(unlisted->sortingOrder(), 0);
}

}  // namespace
}  // namespace fizzle::test
