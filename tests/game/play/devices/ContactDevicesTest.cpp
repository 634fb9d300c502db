/*
 * Builds small level scenes around one contact device at a time and lets balls, blocks or the hero
 * touch it. The devices are a switch that retracts blocks, a sensor that frees a held body, glue
 * that sticks to surfaces and pulls bodies, and a generator that ties a balloon to what touches
 * it. Devices are created and wired inside the content callback of buildLevel, after which time is
 * run on and the outcome read from bodies, counted sounds and references. Those references turn
 * false once their object is destroyed, which is how a test sees that a device has gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/Man.h"
#include "game/play/devices/Adhesive.h"
#include "game/play/devices/GenBalloon.h"
#include "game/play/devices/SetDynamic.h"
#include "game/play/devices/Switch.h"
#include "game/play/devices/SwitchBlock.h"
#include "game/play/scenery/Linescript.h"
#include "tests/engine/platform/audio/AudioTestFiles.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle::test {
namespace {

// Level scenes with the devices that act on contact; a balloon template is served from a
// private folder looked in before the level resources.
class ContactDevicesTest : public LevelSceneTest {
protected:
    // The files are written before the overlay is switched on, and the template cache is emptied
    // last, so a TestBalloon loaded earlier cannot be served in place of this one.
    ContactDevicesTest() {
        fz::files::writeAllText(overlay_.path() / "TestBalloon.json", R"({
  "name": "TestBalloon",
  "tag": "clickable",
  "components": [
    {"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "radius": 0.3},
    {"type": "HingeJoint2D"},
    {"type": "Linescript"}
  ]
})");
        // These are the two effects whose plays the tests count. A tone of 0.05 s stands in the
        // overlay for each, under the name the device asks for.
        for (const char* clip : {"Switch", "bubble"})
            fz::test::writeToneWav(overlay_.path() / "Audio" / (std::string(clip) + ".wav"), 0.05);
        fz::Resources::setOverlay(overlay_.path());
        fz::SceneLoader::clearTemplateCache();
    }
    // A destructor's body runs before the members are destroyed, so the overlay is taken away
    // while overlay_ still exists. Emptying the cache afterwards keeps the test template from
    // reaching later tests.
    ~ContactDevicesTest() override {
        fz::Resources::setOverlay({});
        fz::SceneLoader::clearTemplateCache();
    }

    // Turns the box that addBlock made into a trigger, so that things pass into it and are
    // reported instead of resting on it.
    fz::GameObject* sensor(const std::string& name, fz::Vec2 at, fz::Vec2 size) {
        fz::GameObject* object = addBlock(name, at, size, "");
        object->getComponent<fz::BoxCollider2D>()->setIsTrigger(true);
        return object;
    }
    // A falling ball (gravity on) with a body.
    fz::Rigidbody2D* ball(const std::string& name, fz::Vec2 at) {
        fz::Rigidbody2D* body = addBody(name, at);
        body->setGravityScale(1.0f);
        return body;
    }
    int played(const char* clip) const { return audio->count(fz::AudioEvent::Kind::Effect, clip); }

private:
    fz::test::TempDir overlay_;
};

// --- pressure switch -------------------------------------------------------------------

TEST_F(ContactDevicesTest, ASwitchFiresOnceOnAnyColliderAndRetractsItsBlocks) {
    // Held by reference, not by plain pointer, because the switch and its blocks are destroyed
    // during the test and are still asked after.
    fz::Ref<Switch> pad;
    std::vector<fz::Ref<SwitchBlock>> blocks;
    buildLevel({.content = [&] {
        pad = sensor("switch", {0, -4}, {3, 0.5f})->addComponent<Switch>();
        for (float x : {-2.0f, 2.0f}) {
            fz::GameObject* block = addBlock("block", {x, 0}, {1, 2}, "");
            auto* look = block->addComponent<fz::SpriteRenderer>();
            // The sprite is given the same 1 by 2 size as the box. The retraction changes the size
            // of the sliced sprite and the box together, as the next test measures.
            look->setDrawMode(fz::SpriteDrawMode::Sliced);
            look->setSize({1, 2});
            blocks.emplace_back(block->addComponent<SwitchBlock>());
            // The list is filled inside the callback because a switch looks for its blocks before
            // buildLevel returns: the test with the empty switch finds the message already logged
            // at that point.
            pad->switchObjs.push_back(blocks.back());
        }
        // Two plain boxes (no hero, one without a body) land on it in the same step.
        ball("first", {-0.5f, -3.0f});
        ball("second", {0.5f, -3.0f});
    }});
    // Long enough for the balls to fall from y = -3 onto the pad, whose top is at -4 + 0.25 =
    // -3.75, and short enough to catch the blocks halfway. The 0.4 s that follow see the
    // retraction out.
    runSeconds(0.5f);
    EXPECT_FALSE(pad) << "the switch goes when it fires";
    EXPECT_EQ(played("Switch"), 1);
    for (auto& block : blocks) {
        ASSERT_TRUE(block) << "still retracting";
        EXPECT_TRUE(block->retracting());
    }
    runSeconds(0.4f);
    for (auto& block : blocks) EXPECT_FALSE(block) << "gone at the end of the retraction";
}

TEST_F(ContactDevicesTest, ABlockShrinksTowardItsPivotWithItsCollider) {
    fz::Ref<SwitchBlock> block;
    buildLevel({.content = [&] {
        fz::GameObject* object = addBlock("block", {0, 0}, {2, 1}, "");
        auto* look = object->addComponent<fz::SpriteRenderer>();
        look->setDrawMode(fz::SpriteDrawMode::Sliced);
        look->setSize({2, 1});
        // An offset of half the width puts the box's left edge on the pivot: 2 wide around x = 1
        // reaches from 0 to 2. The small y offset is there to show that the retraction leaves it
        // alone.
        object->getComponent<fz::BoxCollider2D>()->setOffset({1, 0.25f});
        block = object->addComponent<SwitchBlock>();
    }});
    block->dismiss();
    runSeconds(0.15f);
    ASSERT_TRUE(block);
    auto* look = block->getComponent<fz::SpriteRenderer>();
    auto* box = block->getComponent<fz::BoxCollider2D>();
    // The bounds prove that the shrinking is under way without fixing its exact course. The width
    // found is then the measure for the collider: at 1.2, say, the box must be 1.2 wide with an x
    // offset of 0.6, so its left edge is still on the pivot.
    float width = look->size().x;
    EXPECT_GT(width, 0.2f);
    EXPECT_LT(width, 1.8f);
    EXPECT_FLOAT_EQ(look->size().y, 1.0f);
    EXPECT_FLOAT_EQ(box->size().x, width);
    EXPECT_FLOAT_EQ(box->offset().x, width * 0.5f);
    EXPECT_FLOAT_EQ(box->offset().y, 0.25f);
}

TEST_F(ContactDevicesTest, ASwitchWithNoBlocksIsLoggedAndTheLevelGoesOn) {
    // The capture has to exist before the level is built, since the message is expected as soon as
    // buildLevel returns.
    fz::LogCapture log;
    fz::Ref<Switch> pad;
    buildLevel({.content = [&] {
        pad = sensor("empty switch", {0, -4}, {3, 0.5f})->addComponent<Switch>();
        ball("box", {0, -3});
    }});
    EXPECT_TRUE(log.contains("switch 'empty switch' has no blocks"));
    runSeconds(0.5f);
    EXPECT_FALSE(pad);
    EXPECT_EQ(played("Switch"), 1);
}

// --- sensor ----------------------------------------------------------------------------

struct SensorCase {
    // Names the falling object and, cut to four letters, the test case. The first four letters
    // must therefore differ between cases and hold no space: "hero part" becomes "hero".
    const char* name;
    const char* tag;
    // Whether the falling object is entered in the device's own trigger list.
    bool listed;
    // Whether the held body must be dynamic at the end.
    bool releases;
};

class SetDynamicTest : public ContactDevicesTest,
                       public ::testing::WithParamInterface<SensorCase> {};

TEST_P(SetDynamicTest, ReleasesItsBodyForTaggedOrListedObjects) {
    fz::Ref<fz::Rigidbody2D> held;
    buildLevel({.content = [&] {
        // Placed at (3, 4), well off the path of the ball falling along x = 0, so that a change of
        // its body type can be put down to the device.
        held = addBody("held", {3, 4});
        held->setBodyType(fz::RigidbodyType2D::Kinematic);
        auto* device = sensor("sensor", {0, -4}, {3, 0.5f})->addComponent<SetDynamic>();
        device->rb = held.get();
        fz::Rigidbody2D* comer = ball(GetParam().name, {0, -3});
        comer->gameObject().setTag(GetParam().tag);
        if (GetParam().listed) device->trigger.emplace_back(&comer->gameObject());
    }});
    runSeconds(0.5f);
    // Comparing two booleans checks both directions: a release that is due must happen, and one
    // that is not due must not.
    EXPECT_EQ(held->bodyType() == fz::RigidbodyType2D::Dynamic, GetParam().releases);
}

// Tag and list are tried one at a time, so each is shown to be enough without the other. The last
// two cases have neither: one has no tag, the other a tag that does not count here.
INSTANTIATE_TEST_SUITE_P(
    Comers, SetDynamicTest,
    ::testing::Values(SensorCase{"tagged", Constants::Tag::Tag_Trigger_dynamic, false, true},
                      SensorCase{"listed", "", true, true},
                      SensorCase{"stranger", "", false, false},
                      SensorCase{"hero part", Constants::Tag::Tag_Man, false, false}),
    [](const auto& info) { return std::string(info.param.name).substr(0, 4); });

// --- glue ------------------------------------------------------------------------------

class AdhesiveTest : public ContactDevicesTest {
protected:
    // A weightless glue box of its own body (1 kg) with a trigger circle around it.
    fz::Ref<Adhesive> addGlue(fz::Vec2 at, float radius = 0.0f) {
        fz::GameObject* blob = scene().createObject("glue", &sprites->transform());
        blob->transform().setPosition(at);
        auto* body = blob->addComponent<fz::Rigidbody2D>();
        // Without gravity, a glue moves through its own forces, contacts and whatever the test
        // sets.
        body->setGravityScale(0.0f);
        blob->addComponent<fz::BoxCollider2D>()->setSize({0.5f, 0.5f});
        // The default radius of 0 leaves the trigger circle out, so such a glue has no reach and
        // depends on touching or on entries made with hold().
        if (radius > 0.0f) {
            auto* reach = blob->addComponent<fz::CircleCollider2D>();
            reach->setRadius(radius);
            reach->setIsTrigger(true);
        }
        return blob->addComponent<Adhesive>();
    }
    // An entry as a contact makes it: an anchor child of `surface` at `at`.
    void hold(Adhesive& glue, fz::GameObject& surface, fz::Vec2 at) {
        // As a child of the surface the anchor moves along with it, and the pull follows.
        fz::GameObject* anchor = scene().createObject("anchor", &surface.transform());
        anchor->transform().setPosition(at);
        glue.staticForceAnchor.push_back({&surface, anchor});
    }
    // Dereferences without a check, so it is meant for a live glue from addGlue, which gives every
    // glue a body.
    fz::Rigidbody2D& body(Adhesive& glue) { return *glue.getComponent<fz::Rigidbody2D>(); }
};

TEST_F(AdhesiveTest, StuckInACornerItHoldsBothSurfacesAndCannotTurnUntilItLeaves) {
    fz::Ref<Adhesive> glue;
    fz::Ref<fz::GameObject> floor, wall;
    buildLevel({.content = [&] {
        floor = addBlock("floor", {0, -5}, {6, 1}, "");
        wall = addBlock("wall", {-2.5f, -3}, {1, 4}, "");
        // The floor's top is at y = -4.5 and the wall's right face at x = -2. With half a side of
        // 0.25 the glue's lower and left edges are at -4.45 and -1.95, a gap of 0.05 to both, so
        // equal speeds bring it to both surfaces at about the same time.
        glue = addGlue({-1.7f, -4.2f});
        body(*glue).setVelocity({-2, -2});  // into the corner
    }});
    runSeconds(0.3f);
    // anchorOf gives null for a surface that has no entry, so both results are asserted before
    // they are followed.
    ASSERT_NE(glue->anchorOf(*floor), nullptr);
    ASSERT_NE(glue->anchorOf(*wall), nullptr);
    EXPECT_EQ(glue->anchorOf(*floor)->anchor->transform().parent(), &floor->transform());
    EXPECT_EQ(glue->anchorOf(*wall)->anchor->name(), "anchor");
    EXPECT_FLOAT_EQ(body(*glue).angularDrag(), Adhesive::kStuckAngularDrag);
    // Undamped, 360 degrees a second would turn it by 108 degrees in 0.3 s; the check allows 2.
    body(*glue).setAngularVelocity(360.0f);
    runSeconds(0.3f);
    EXPECT_NEAR(body(*glue).rotation(), 0.0f, 2.0f) << "a stuck glue does not turn";

    body(*glue).setPosition({3, 4});  // pulled clear of both
    // Leaving has to clear both entries. The drag goes back to its free value once no surface is
    // left to hold the glue.
    runSeconds(0.1f);
    EXPECT_TRUE(glue->staticForceAnchor.empty());
    EXPECT_FLOAT_EQ(body(*glue).angularDrag(), Adhesive::kFreeAngularDrag);
}

TEST_F(AdhesiveTest, IsPulledTowardEveryAnchorAtOnce) {
    fz::Ref<Adhesive> glue;
    buildLevel({.content = [&] {
        glue = addGlue({0, 0});
        glue->forceOnStatic = 10.0f;  // slow enough not to reach either anchor
    }});
    fz::GameObject* right = addBlock("right", {3, 0}, {0.2f, 0.2f}, "");
    fz::GameObject* up = addBlock("up", {0, 3}, {0.2f, 0.2f}, "");
    // The entries are made by hand, so no contact is needed. Both anchors are 3 units away, one
    // along x and one along y, which makes equal speeds on the two axes the sign that both pull in
    // the same frames; serving one entry alone would favour its axis.
    hold(*glue, *right, {3, 0});
    hold(*glue, *up, {0, 3});
    runSeconds(0.1f);
    fz::Vec2 v = body(*glue).velocity();
    EXPECT_GT(v.x, 0.3f);
    // The tolerance grows with the speed: at 0.5 the two may differ by 0.005.
    EXPECT_NEAR(v.x, v.y, 0.01f * v.x) << "both anchors pull alike";
}

TEST_F(AdhesiveTest, AddsNoForceWhileTheGameIsFrozen) {
    fz::Ref<Adhesive> glue, reference;
    buildLevel({.content = [&] {
        glue = addGlue({-3, 0});
        // Both glues end up 3 units straight above the block they are held to, far apart from one
        // another, so they meet the same pull downward.
        reference = addGlue({3, 6});
    }});
    hold(*glue, *addBlock("a", {-3, -3}, {0.2f, 0.2f}, ""), {-3, -3});
    hold(*reference, *addBlock("b", {3, 3}, {0.2f, 0.2f}, ""), {3, 3});
    fz::Time::timeScale = 0.0f;
    frames(30);
    // The reference glue was frozen too, but had its entry only from now on.
    fz::Time::timeScale = 1.0f;
    frames(6);
    EXPECT_LT(body(*glue).velocity().y, 0.0f);
    EXPECT_NEAR(body(*glue).velocity().y, body(*reference).velocity().y, 1e-3f)
        << "nothing piled up while frozen";
}

TEST_F(AdhesiveTest, ASurfaceTurnedDynamicStopsHoldingItAndStaleEntriesGoOneAFrame) {
    fz::Ref<Adhesive> glue;
    buildLevel({.content = [&] { glue = addGlue({0, 0}); }});
    std::vector<fz::Rigidbody2D*> held;
    for (float x : {-3.0f, 3.0f}) {
        fz::Rigidbody2D* plank = addBody("held", {x, -3});
        // A body is needed here, unlike in addBlock's plain surfaces, because it is the body type
        // that later changes. While it is static the plank counts as a surface.
        plank->setBodyType(fz::RigidbodyType2D::Static);
        hold(*glue, plank->gameObject(), {x, -3});
        held.push_back(plank);
    }
    // With both planks still static a frame must leave both entries in place; this is the starting
    // point for the count below.
    frames(1);
    ASSERT_EQ(glue->staticForceAnchor.size(), 2u);
    // Kept apart from the list, since the entry that names this anchor is about to be dropped.
    fz::Ref<fz::GameObject> leftAnchor = glue->staticForceAnchor[0].anchor;
    for (fz::Rigidbody2D* plank : held) plank->setBodyType(fz::RigidbodyType2D::Dynamic);
    // One entry is dropped per frame, so the list goes from 2 to 1 to 0 and needs as many frames
    // as it had stale entries.
    frames(1);
    EXPECT_EQ(glue->staticForceAnchor.size(), 1u);
    frames(1);
    EXPECT_TRUE(glue->staticForceAnchor.empty());
    EXPECT_FLOAT_EQ(body(*glue).angularDrag(), Adhesive::kFreeAngularDrag);
    // A force given before the release may still act in the next step; none after it.
    frames(2);
    // The earlier pull has left the glue with some speed, and without gravity it keeps it. It is
    // therefore compared with its own speed six frames on, not with zero. Both planks lie below,
    // so a leftover pull would show in y.
    fz::Vec2 drift = body(*glue).velocity();
    frames(6);
    EXPECT_NEAR(body(*glue).velocity().y, drift.y, 1e-4f) << "no pull toward released surfaces";
    EXPECT_TRUE(leftAnchor) << "a dropped entry leaves its anchor in place";
}

TEST_F(AdhesiveTest, PullsADynamicBodyInsideItsReachAndIsPulledBack) {
    fz::Ref<Adhesive> glue;
    fz::Ref<fz::Rigidbody2D> pebble, wall;
    buildLevel({.content = [&] {
        // The reach of 2 takes in both neighbours, which are 1.5 away on opposite sides.
        glue = addGlue({0, 0}, 2.0f);
        glue->force = 5.0f;
        pebble = addBody("pebble", {1.5f, 0});
        wall = addBody("held", {-1.5f, 0});
        // A kinematic body at the same distance as the pebble must be left out of the exchange. It
        // gains no speed, and the glue still moves right, toward the pebble.
        wall->setBodyType(fz::RigidbodyType2D::Kinematic);
    }});
    runSeconds(0.2f);
    EXPECT_LT(pebble->velocity().x, -0.1f) << "the pebble comes to the glue";
    EXPECT_GT(body(*glue).velocity().x, 0.1f) << "and the glue to the pebble";
    EXPECT_FLOAT_EQ(wall->velocity().x, 0.0f);
}

// --- balloon generator -----------------------------------------------------------------

class GenBalloonTest : public ContactDevicesTest {
protected:
    fz::Ref<GenBalloon> addGenerator(fz::Vec2 at) {
        auto* gen = sensor("generator", at, {1, 1})->addComponent<GenBalloon>();
        // The name is looked up in the overlay folder first, where the constructor wrote the
        // template.
        gen->balloonTemplate = {"TestBalloon"};
        // The template sets none of these three for its Rigidbody2D, so finding them on the
        // balloon shows that the generator passed them on. The negative gravity scale makes the
        // balloon rise.
        gen->mass = 0.3f;
        gen->gravity = -0.5f;
        gen->drag = 2.0f;
        // The callback counts as well as stores, so a second balloon from one generator would fail
        // the test. It writes into the fixture's members, which the tests read afterwards.
        gen->onGenBalloon.add([this](fz::GameObject& g, fz::GameObject& b) {
            ++made;
            madeBy = &g;
            balloon = &b;
        });
        return gen;
    }
    int made = 0;
    fz::Ref<fz::GameObject> madeBy;
    fz::Ref<fz::GameObject> balloon;
};

TEST_F(GenBalloonTest, StaysArmedPastABodilessTouchAndTiesTheNextBody) {
    fz::Ref<GenBalloon> gen;
    fz::Ref<fz::Rigidbody2D> crate;
    fz::Ref<fz::GameObject> gate;
    buildLevel({.content = [&] {
        gen = addGenerator({3, -4});
        gate = addBlock("gate", {3, 0}, {0.4f, 0.4f}, "");
        crate = ball("crate", {3, 2});
        // Without gravity the crate waits at y = 2 until the test moves it onto the generator.
        crate->setGravityScale(0.0f);
    }});
    gate->transform().setPosition({3, -4});  // a plain collider walks in
    runSeconds(0.2f);
    // Still there, with hasGen unset and no balloon made: a collider without a body gives nothing
    // to tie to and must not use the generator up.
    EXPECT_TRUE(gen);
    EXPECT_FALSE(gen->hasGen);
    EXPECT_EQ(made, 0);

    // The generator's box reaches from y = -4.5 to -3.5, so a crate at -3.8 overlaps it.
    crate->setPosition({3, -3.8f});
    runSeconds(0.2f);
    EXPECT_FALSE(gen) << "it goes once it has made its balloon";
    ASSERT_EQ(made, 1);
    ASSERT_TRUE(balloon);
    // The balloon is tied twice: the hinge to the crate's body for the physics, and the Linescript
    // to its object.
    EXPECT_EQ(balloon->getComponent<fz::HingeJoint2D>()->connectedBody(), crate.get());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), &crate->gameObject());
    auto* lift = balloon->getComponent<fz::Rigidbody2D>();
    EXPECT_FLOAT_EQ(lift->mass(), 0.3f);
    EXPECT_FLOAT_EQ(lift->gravityScale(), -0.5f);
    EXPECT_FLOAT_EQ(lift->linearDrag(), 2.0f);
    EXPECT_EQ(played("bubble"), 1);
}

TEST_F(GenBalloonTest, AHeroGetsItsBalloonOnItsUprightLink) {
    fz::Ref<GenBalloon> gen;
    fz::Ref<fz::Rigidbody2D> torso;
    buildLevel({.content = [&] {
        torso = link->addComponent<fz::Rigidbody2D>();
        // Kinematic, so that neither gravity nor the balloon turns the link: the 40 degrees set
        // next can be expected to stay until the generator sets it upright.
        torso->setBodyType(fz::RigidbodyType2D::Kinematic);
        link->transform().setRotation(40.0f);
        // Starts at (0, 5), away from the hero, and is moved onto the head once the level stands.
        gen = addGenerator({0, 5});
    }});
    // Read before the touch, so the expected place of the balloon does not depend on anything the
    // touch changes.
    fz::Vec2 headAt = head->transform().position();
    gen->transform().setPosition(headAt);  // the head walks into it
    runSeconds(0.1f);
    ASSERT_EQ(made, 1);
    EXPECT_FLOAT_EQ(torso->rotation(), 0.0f);
    // The head is what touches, yet both the hinge and the Linescript must end up on the link.
    EXPECT_EQ(balloon->getComponent<fz::HingeJoint2D>()->connectedBody(), torso.get());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), link.get());
    fz::Vec2 at = balloon->transform().position();
    EXPECT_NEAR(at.x, headAt.x, 0.05f);
    // Height is checked more loosely than the side position, because the balloon has a lifting
    // gravity scale and may already be moving within the 0.1 s.
    EXPECT_NEAR(at.y, headAt.y + GenBalloon::kAbove, 0.3f) << "above the head";
}

}  // namespace
}  // namespace fizzle::test
