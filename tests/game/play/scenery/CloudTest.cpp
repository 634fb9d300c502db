/*
 * Checks how a Cloud component sends two clouds across the camera's view, one at once and one
 * after a random wait. The fixture parks both clouds out of sight and works out where a crossing
 * starts and ends; the tests set Left before the first frame, since that frame already picks the
 * direction and places the first cloud. Later positions follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/play/scenery/Cloud.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// A level camera (x in (-4.5, 4.5) on the reference screen), a spawner at the origin and two
// clouds parked somewhere.
class CloudTest : public fz::test::EngineTest {
protected:
    CloudTest() {
        // The camera needs its tag and size before the edge is computed below, because that goes
        // through Camera::main().
        fz::GameObject* eye = scene().createObject("camera");
        eye->setTag(fz::Camera::kMainCameraTag);
        eye->addComponent<fz::Camera>()->setOrthographicSize(8.0f);
        first = scene().createObject("cloud1");
        second = scene().createObject("cloud2");
        first->transform().setPosition({0.0f, -30.0f});
        second->transform().setPosition({0.0f, -30.0f});
        spawner = scene().createObject("clouds")->addComponent<Cloud>();
        spawner->cloudObj1 = first;
        spawner->cloudObj2 = second;
        // The edge of the view a pixel in from the corner, plus the margin beyond it.
        edge = std::abs(fz::Camera::main()->screenToWorld({1.0f, 1.0f}).x) + 2.0f;
    }

    // Rounds to the nearest frame at 60 frames a second, so 0.1 s is 6 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    float x(const fz::GameObject* cloud) const { return cloud->transform().position().x; }

    fz::GameObject* first = nullptr;
    fz::GameObject* second = nullptr;
    Cloud* spawner = nullptr;
    float edge = 0.0f;
};

TEST_F(CloudTest, ALeftCloudCrossesFromBeyondTheRightEdgeOnceAndIsSwitchedOff) {
    spawner->Left = true;
    frames(1);
    // Half the view is 4.5 units; a pixel less is about 4.49, and the margin of 2 gives 6.49.
    ASSERT_NEAR(edge, 6.49f, 0.02f);
    EXPECT_EQ(spawner->direction, -1);
    EXPECT_NEAR(x(first), edge, 0.05f) << "starts just beyond the right edge";
    float height = first->transform().position().y;
    EXPECT_GE(height, -1.5f);
    EXPECT_LE(height, 8.0f);

    // The drift lasts |spawner x - end| * 3 = edge * 3 s, at a steady pace.
    seconds(edge * 1.5f);
    EXPECT_NEAR(x(first), 0.0f, 0.05f) << "half way at half time: linear";
    EXPECT_FLOAT_EQ(first->transform().position().y, height);
    EXPECT_TRUE(first->activeSelf());
    // The extra 0.1 s carries the cloud past the end of its drift, so both the final position and
    // the switching off can be seen.
    seconds(edge * 1.5f + 0.1f);
    EXPECT_NEAR(x(first), -edge, 1e-3f);
    EXPECT_FALSE(first->activeSelf()) << "past the left edge it is switched off";
}

TEST_F(CloudTest, TheSecondCloudFollowsEightToTenSecondsOfGameTimeLater) {
    spawner->Left = true;
    frames(1);
    EXPECT_GE(spawner->delay, 8.0f);
    EXPECT_LE(spawner->delay, 10.0f);
    EXPECT_FLOAT_EQ(x(second), 0.0f) << "still parked";

    fz::Time::timeScale = 0.0f;
    // Twelve seconds is longer than the longest wait of 10, so a wait in real time would have sent
    // the cloud by now.
    seconds(12.0f);
    EXPECT_FLOAT_EQ(x(second), 0.0f) << "the wait is in game time";
    fz::Time::timeScale = 1.0f;
    seconds(spawner->delay - 0.2f);
    EXPECT_FLOAT_EQ(x(second), 0.0f);
    seconds(0.4f);
    EXPECT_NEAR(x(second), edge, 0.2f) << "sent across now";
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(CloudTest, ARightCloudCrossesTheOtherWay) {
    spawner->Left = false;
    frames(1);
    EXPECT_EQ(spawner->direction, 1);
    EXPECT_NEAR(x(first), -edge, 0.05f) << "starts beyond the left edge";
    seconds(edge * 3.0f + 0.1f);
    EXPECT_NEAR(x(first), edge, 1e-3f);
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(CloudTest, MissingCloudsAreSkipped) {
    // Covers two ways for a cloud to be missing: an object destroyed after it was assigned, and a
    // plain null.
    scene().destroy(first);
    spawner->cloudObj2 = nullptr;
    frames(1);
    seconds(11.0f);  // both sends come and go without a cloud
    EXPECT_EQ(spawner->direction, 1);
}

}  // namespace
}  // namespace fizzle
