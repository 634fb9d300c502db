/*
 * Checks devices that wait for a tap: three act when a particular box is tapped away, and one
 * hides its own object for a set time. Scenes hold a trigger box and a second box, so a test can
 * tap the wrong one first and see that nothing happens. A device has its trigger assigned while
 * the level is being built, a tap then goes through the level's normal tap handling, and the
 * device's effect is read from active flags, body types or rotation. The timed device is followed
 * through whole cycles, once with the game frozen in between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/devices/AdhesiveTrigger.h"
#include "game/play/devices/HairDryer.h"
#include "game/play/devices/RotateTrigger.h"
#include "game/play/devices/TimeDismissAppear.h"
#include "game/play/motion/CRotate.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle::test {
namespace {

class TapTriggeredDevicesTest : public LevelSceneTest {
protected:
    // A second clickable box beside the trigger, so a tap on the wrong object can be tried.
    void buildWith(const std::function<void()>& devices) {
        buildLevel({.content = [&] {
            // Both boxes are made before devices() is called, so the callback can already hand
            // trigger to the devices it creates.
            trigger = addBlock("trigger", {-2, -4}, {1, 1});
            other = addBlock("other", {2, -4}, {1, 1});
            devices();
        }});
    }
    // A whole tap: the touch begins, ends, and the next one can begin.
    void tap(fz::Vec2 world) {
        tapWorld(world);
        frames(1);
    }
    // Makes a bare object under the sprites, without collider or body. An inactive one can serve
    // as an effect that a device has to switch on.
    fz::GameObject* stage(const std::string& name, bool active = true) {
        fz::GameObject* object = scene().createObject(name, &sprites->transform());
        object->setActive(active);
        return object;
    }

    fz::Ref<fz::GameObject> trigger;
    fz::Ref<fz::GameObject> other;
};

TEST_F(TapTriggeredDevicesTest, HairDryerBlowsOnlyOnceItsTriggerIsTappedAway) {
    fz::Ref<HairDryer> dryer;
    buildWith([&] {
        dryer = stage("dryer")->addComponent<HairDryer>();
        dryer->effect = stage("air", false);
        dryer->particle = stage("puffs", false);
        dryer->trigger = trigger.get();
    });

    tap({2, -4});
    EXPECT_FALSE(dryer->effect->activeSelf()) << "another object's removal changes nothing";
    tap({-2, -4});
    EXPECT_TRUE(dryer->effect->activeSelf());
    EXPECT_TRUE(dryer->particle->activeSelf());
    dryer->stop();
    EXPECT_FALSE(dryer->effect->activeSelf());
    EXPECT_FALSE(dryer->particle->activeSelf());
}

TEST_F(TapTriggeredDevicesTest, RotateTriggerEnablesItsWheel) {
    fz::Ref<CRotate> wheel;
    buildWith([&] {
        wheel = stage("wheel")->addComponent<CRotate>();
        wheel->speed = 90.0f;
        // Disabled from the start. The half second before the tap proves that it stands still, so
        // the later turning must come from the trigger.
        wheel->setEnabled(false);
        auto* device = stage("device")->addComponent<RotateTrigger>();
        device->trigger = trigger.get();
        device->rotate = wheel.get();
    });
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(wheel->transform().rotation(), 0.0f);

    tap({-2, -4});
    EXPECT_TRUE(wheel->enabled());
    runSeconds(0.5f);
    // The absolute value leaves the sense of rotation open, since the device's job is to enable
    // the wheel.
    EXPECT_GT(std::abs(wheel->transform().rotation()), 20.0f) << "the wheel turns from then on";
}

TEST_F(TapTriggeredDevicesTest, AdhesiveTriggerDropsItsGlue) {
    fz::Ref<fz::Rigidbody2D> glue;
    fz::Ref<AdhesiveTrigger> untriggered;
    buildWith([&] {
        fz::GameObject* blob = stage("glue");
        blob->transform().setPosition({0, 4});
        glue = blob->addComponent<fz::Rigidbody2D>();
        // Kinematic keeps the glue hanging at y = 4 until the device changes its type.
        glue->setBodyType(fz::RigidbodyType2D::Kinematic);
        blob->addComponent<fz::BoxCollider2D>()->setSize({0.5f, 0.5f});
        blob->addComponent<AdhesiveTrigger>()->trigger = trigger.get();
        // One without a trigger stays as it is, whatever is tapped.
        fz::GameObject* held = stage("held");
        held->transform().setPosition({3, 4});
        held->addComponent<fz::Rigidbody2D>()->setBodyType(fz::RigidbodyType2D::Static);
        // Its trigger is left unset. The check at the end shows that a tap on some real object is
        // not taken for a match.
        untriggered = held->addComponent<AdhesiveTrigger>();
    });
    tap({2, -4});
    EXPECT_EQ(glue->bodyType(), fz::RigidbodyType2D::Kinematic);
    tap({-2, -4});
    EXPECT_EQ(glue->bodyType(), fz::RigidbodyType2D::Dynamic);
    // The type alone could change without effect, so the fall is checked too. With a gravity of
    // 9.81 half a second gives about 1.2 units, well over the 0.5 asked for.
    runSeconds(0.5f);
    EXPECT_LT(glue->position().y, 3.5f) << "it falls";
    EXPECT_EQ(untriggered->getComponent<fz::Rigidbody2D>()->bodyType(),
              fz::RigidbodyType2D::Static);
}

// A device that goes before the level ends must not be called back by later taps.
TEST_F(TapTriggeredDevicesTest, ADestroyedDeviceIsNoLongerToldOfTaps) {
    fz::Ref<HairDryer> dryer;
    // Held apart from the dryer, whose own reference to it is out of reach once the dryer is
    // destroyed.
    fz::Ref<fz::GameObject> air;
    buildWith([&] {
        dryer = stage("dryer")->addComponent<HairDryer>();
        air = stage("air", false);
        dryer->effect = air.get();
        dryer->particle = stage("puffs", false);
        dryer->trigger = trigger.get();
    });
    scene().destroy(&dryer->gameObject());
    frames(1);
    // The tap proves something only if the dryer is really gone, so this is asserted first. A
    // callback still registered at this point would reach a dead object or switch the air on.
    ASSERT_FALSE(dryer);
    tap({-2, -4});
    EXPECT_FALSE(air->activeSelf());
}

class TimeDismissAppearTest : public TapTriggeredDevicesTest {
protected:
    // Adds the timed box to the usual pair. It sits at (0, -1), clear of both, and hides for 2
    // seconds after a tap.
    void SetUp() override {
        buildWith([&] {
            vanishing = addBlock("vanishing", {0, -1}, {1, 1})->addComponent<TimeDismissAppear>();
            vanishing->disAppearTime = 2.0f;
        });
    }
    bool shown() const { return vanishing->gameObject().activeSelf(); }

    fz::Ref<TimeDismissAppear> vanishing;
};

TEST_F(TimeDismissAppearTest, VanishesForItsTimeWithoutCountingAsARemoval) {
    int dismissed = 0;
    // An ordinary removal would be told through onDismiss and heard as a click, so both are
    // counted and both must stay at zero.
    taps->onDismiss.add([&](fz::GameObject&) { ++dismissed; });
    tap({0, -1});
    EXPECT_FALSE(shown());
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(audio->count(fz::AudioEvent::Kind::Effect, "redClick"), 0);

    runSeconds(1.0f);
    tap({0, -1});  // hidden: nothing there to tap
    // 1.0 s and 0.9 s make about 1.9 s since the first tap, just short of the 2 s; the 0.2 s after
    // that passes it. Had the second tap restarted the time, the box would still be hidden until
    // about 3 s.
    runSeconds(0.9f);
    EXPECT_FALSE(shown()) << "the second tap did not restart or shorten the cycle";
    runSeconds(0.2f);
    EXPECT_TRUE(shown());

    tap({0, -1});  // a new cycle
    EXPECT_FALSE(shown());
    runSeconds(2.1f);
    EXPECT_TRUE(shown());
}

TEST_F(TimeDismissAppearTest, AFreezeHoldsBackItsReturn) {
    tap({0, -1});
    runSeconds(1.0f);
    // One second has been used up before the freeze. If the 3 frozen seconds counted, the box
    // would be back during them; as they do not, 0.9 s more makes 1.9 s and the box is still
    // hidden, and another 0.2 s brings it back.
    fz::Time::timeScale = 0.0f;
    runSeconds(3.0f);
    EXPECT_FALSE(shown()) << "frozen time does not count";
    fz::Time::timeScale = 1.0f;
    runSeconds(0.9f);
    EXPECT_FALSE(shown());
    runSeconds(0.2f);
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace fizzle::test
