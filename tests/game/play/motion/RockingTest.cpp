/*
 * Counts the rocks in the scene at chosen moments to check when a spout drops them and when they
 * vanish. Rocks are found by name among the scene's roots, and time advances by whole frames, so a
 * frozen game still uses up frames.
 */
#include <gtest/gtest.h>

#include "game/play/motion/Rocking.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

class RockingTest : public MotionTest {
protected:
    Rocking* spout(const std::string& rock = "Prefabs/Rock") {
        fz::GameObject* object = point("spout", {1, 5});
        // The spout is turned so that a rock's rotation of 0 proves it did not inherit the
        // spout's.
        object->transform().setRotation(45.0f);
        auto* pour = object->addComponent<Rocking>();
        pour->rock.path = rock;
        return pour;
    }
};

// With the defaults: rocks at 0, 0.3 and 0.6 s, the next wave 1.9 s after the first; each
// rock lasts 3 s.
TEST_F(RockingTest, DropsWavesOfShortLivedRocks) {
    Rocking* pour = spout();
    EXPECT_EQ(pour->waveCount, 3);
    EXPECT_EQ(pour->interval, 1.0f);
    // Times must rise, since runUntil cannot go back. By 2.65 s both waves are out, giving 6; the
    // first wave's rocks go at 3.0, 3.3 and 3.6 s, leaving 5 at 3.15 s and 3 at 3.75 s, just
    // before the third wave.
    const std::pair<float, int> counts[] = {{0.15f, 1}, {0.45f, 2}, {0.75f, 3}, {1.8f, 3},
                                            {2.05f, 4}, {2.65f, 6}, {3.15f, 5}, {3.75f, 3}};
    for (auto [seconds, rocks] : counts) {
        runUntil(seconds);
        EXPECT_EQ(rootsNamed("Rock"), rocks) << "at " << seconds << " s";
    }
    for (fz::GameObject* root : scene().roots()) {
        if (root->name() != "Rock") continue;
        EXPECT_TRUE(root->activeSelf()) << "the template is saved inactive";
        EXPECT_EQ(root->transform().position(), fz::Vec2(1, 5));
        EXPECT_EQ(root->transform().rotation(), 0.0f) << "not turned with the spout";
    }
}

TEST_F(RockingTest, AFrozenGameHoldsTheRocks) {
    spout();
    runUntil(0.75f);
    fz::Time::timeScale = 0.0f;
    frames(300);
    EXPECT_EQ(rootsNamed("Rock"), 3) << "none made, none gone";
    fz::Time::timeScale = 1.0f;
    // Frames are counted by hand because runUntil would include the 300 frozen ones: 45 + 78 = 123
    // frames, or 2.05 s.
    frames(78);  // 2.05 s of play in all
    EXPECT_EQ(rootsNamed("Rock"), 4) << "the next wave came 1.9 s of play in";
}

// A rock outlives a spout destroyed before its time is up, and still goes then.
TEST_F(RockingTest, RocksGoInTimeAfterTheSpoutIsGone) {
    Rocking* pour = spout();
    runUntil(0.45f);
    scene().destroy(&pour->gameObject());
    runUntil(1.0f);
    // The rocks of 0 and 0.3 s remain, and the one due at 0.6 s never comes.
    EXPECT_EQ(rootsNamed("Rock"), 2);
    runUntil(3.5f);
    EXPECT_EQ(rootsNamed("Rock"), 0);
}

TEST_F(RockingTest, WithoutARockItSaysSoOnceAndDropsNothing) {
    for (const char* path : {"", "Prefabs/NoSuchRock"}) {
        SCOPED_TRACE(path);
        fz::LogCapture log;
        spout(path);
        // Three seconds would cover two waves at the default timing, so a message repeated per
        // wave would be counted.
        frames(180);
        EXPECT_EQ(linesWith(log, "Rocking on 'spout'"), 1);
        EXPECT_EQ(rootsNamed("Rock") + rootsNamed("NoSuchRock"), 0);
        scene().destroyAll();
    }
}

}  // namespace
}  // namespace fizzle::test
