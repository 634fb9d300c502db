/*
 * Lets the balloon prefab rise for three seconds into a plank and checks, by the plank's tag,
 * whether it is gone and its sound was played. Only the thorn tag may burst it; under the other
 * two ceilings it has to survive and stay up there.
 */
#include <gtest/gtest.h>

#include "game/play/Balloon.h"
#include "game/play/Constants.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

struct CeilingCase {
    const char* tag;
    bool bursts;
};

class BalloonTest : public HeroTest, public ::testing::WithParamInterface<CeilingCase> {};

// The shipped balloon floats up into a ceiling a little above it.
TEST_P(BalloonTest, BurstsOnSpikesOnly) {
    addPlank({0, 1.5f}, {2, 0.3f}, GetParam().tag);
    fz::Ref<fz::GameObject> balloon = fz::instantiate("Prefabs/Level/Balloon", {0, 0});
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->tag(), Constants::Tag::Tag_Clickable) << "balloons can be tapped away";
    seconds(3.0f);

    // The Ref reads as false once its object is destroyed, so !balloon means that it burst.
    EXPECT_EQ(!balloon, GetParam().bursts);
    EXPECT_EQ(played("ballon"), GetParam().bursts ? 1 : 0);
    if (balloon) {
        EXPECT_GT(balloon->transform().position().y, 0.9f) << "it rose to the ceiling";
    }
}

INSTANTIATE_TEST_SUITE_P(Ceilings, BalloonTest,
                         ::testing::Values(CeilingCase{Constants::Tag::Tag_Thorn, true},
                                           CeilingCase{"", false},
                                           CeilingCase{Constants::Tag::Tag_Man, false}));

}  // namespace
}  // namespace fizzle::test
