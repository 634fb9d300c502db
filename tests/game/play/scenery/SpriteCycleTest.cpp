#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/scenery/SpriteCycle.h"
#include "game/play/scenery/SpriteCycleParallax.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// A picture described only by its size: pixels at 100 per unit, so 200 px is 2 units wide.
std::shared_ptr<const fz::Sprite> pictureOfWidth(float units) {
    return std::make_shared<fz::Sprite>("", "strip", false, fz::Vec2{units * 100.0f, 100.0f},
                                        fz::SpriteSettings{});
}

// A strip of pieces 2, 3 and 1 units wide (6 in all) below one SpriteCycle.
class SpriteCycleTest : public fz::test::EngineTest {
protected:
    static constexpr float kWidths[] = {2.0f, 3.0f, 1.0f};
    static constexpr float kTotal = 6.0f;

    SpriteCycleTest() {
        strip = scene().createObject("strip");
        cycle = strip->addComponent<SpriteCycle>();
        for (float width : kWidths) {
            fz::GameObject* piece = scene().createObject("piece", &strip->transform());
            auto* renderer = piece->addComponent<fz::SpriteRenderer>();
            renderer->setSprite(pictureOfWidth(width));
            pieces.push_back(renderer);
            cycle->spriteRenderers.emplace_back(renderer);
        }
    }

    std::vector<float> xs() const {
        std::vector<float> found;
        for (auto* piece : pieces) found.push_back(piece->transform().localPosition().x);
        return found;
    }

    fz::GameObject* strip = nullptr;
    SpriteCycle* cycle = nullptr;
    std::vector<fz::SpriteRenderer*> pieces;
};

struct WrapCase {
    float position;
    std::vector<float> xs;
};

TEST_F(SpriteCycleTest, ShiftsAndWrapsThePiecesOfTheStrip) {
    const WrapCase cases[] = {
        {0.0f, {0, 2, 5}},
        {1.0f, {1, 3, 6}},             // the last piece ends past the strip but starts inside it
        {2.5f, {2.5f, 4.5f, 1.5f}},    // 7.5 is past the strip: back by 6
        {-1.0f, {-1, 1, 4}},           // partly left of the strip, still showing
        {-2.5f, {3.5f, -0.5f, 2.5f}},  // wholly left of the strip: on by 6
        {13.0f, {1, 3, 6}},            // two whole strips further is the same picture as 1
        {-13.0f, {-1, 1, 4}},          // and so the other way
        {-6.0f, {0, 2, 5}},
    };
    for (const WrapCase& c : cases) {
        cycle->setPosition(c.position);
        EXPECT_FLOAT_EQ(cycle->position(), c.position);
        std::vector<float> got = xs();
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.xs[i], 1e-4f) << "position " << c.position << ", piece " << i;
        }
    }
    EXPECT_FLOAT_EQ(cycle->totalWidth, kTotal);
}

// Each piece is within (-its width, total width], and the strip keeps its order: piece i sits
// a whole number of strips away from where it would be with no wrapping at all.
TEST_F(SpriteCycleTest, PositionsWithoutEndKeepEveryPieceWithinOneStrip) {
    const float starts[] = {0.0f, -0.3f, 5999.7f, -5999.7f, 123456.8f, -123456.8f};
    for (float start : starts) {
        for (int step = 0; step < 400; ++step) {
            float p = start + (start < 0 ? -0.173f : 0.173f) * static_cast<float>(step);
            cycle->setPosition(p);
            std::vector<float> got = xs();
            float laid = 0.0f;
            for (size_t i = 0; i < got.size(); ++i) {
                ASSERT_GT(got[i], -kWidths[i]) << "p " << p << ", piece " << i;
                ASSERT_LE(got[i], kTotal) << "p " << p << ", piece " << i;
                float strips = (got[i] - laid - std::fmod(p, kTotal)) / kTotal;
                ASSERT_NEAR(strips, std::round(strips), 1e-3f) << "p " << p << ", piece " << i;
                laid += kWidths[i];
            }
        }
    }
}

TEST_F(SpriteCycleTest, OffsetShiftsTheStripLeftByAShareOfItsWidth) {
    cycle->offset = 0.5f;
    cycle->setPosition(1.0f);
    std::vector<float> got = xs();
    EXPECT_NEAR(got[0], 1.0f - 3.0f, 1e-4f);
    EXPECT_NEAR(got[1], 3.0f - 3.0f, 1e-4f);
    EXPECT_NEAR(got[2], 6.0f - 3.0f, 1e-4f);
}

TEST_F(SpriteCycleTest, PositionIsInWorldUnitsOfAScaledStrip) {
    strip->transform().setLocalScale({2.0f, 2.0f});
    cycle->setPosition(2.0f);
    EXPECT_FLOAT_EQ(cycle->position(), 1.0f) << "2 world units are 1 local unit";
    EXPECT_NEAR(xs()[0], 1.0f, 1e-4f);
}

TEST_F(SpriteCycleTest, MissingPiecesAndPiecesWithoutAPictureAreLeftOut) {
    pieces[0]->setSprite(nullptr);
    pieces[0]->transform().setLocalPosition({40.0f, 7.0f});
    scene().destroy(&pieces[2]->gameObject());
    frames(1);
    cycle->spriteRenderers.emplace_back(nullptr);
    cycle->setPosition(1.0f);
    EXPECT_FLOAT_EQ(cycle->totalWidth, 3.0f) << "only the 3-unit piece is left";
    EXPECT_NEAR(pieces[1]->transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pieces[0]->transform().localPosition().x, 40.0f) << "not laid out";
}

TEST_F(SpriteCycleTest, AStripWithNothingToShowStaysPut) {
    cycle->spriteRenderers.clear();
    cycle->setPosition(5.0f);
    EXPECT_FLOAT_EQ(cycle->totalWidth, 0.0f);
    EXPECT_FLOAT_EQ(cycle->position(), 5.0f);
    // A position that is not a number leaves the strip where it was.
    cycle->spriteRenderers.emplace_back(pieces[0]);
    cycle->setPosition(1.0f);
    cycle->setPosition(std::nanf(""));
    cycle->setPosition(INFINITY);
    EXPECT_FLOAT_EQ(cycle->position(), 1.0f);
    EXPECT_NEAR(xs()[0], 1.0f, 1e-4f);
}

TEST_F(SpriteCycleTest, StartsLaidOutAtZero) {
    frames(1);
    EXPECT_EQ(xs(), (std::vector<float>{0, 0, 0})) << "its refs came after its creation";
    fz::GameObject* other = scene().createObject("other");
    other->setActive(false);
    auto* later = other->addComponent<SpriteCycle>();
    for (auto* piece : pieces) later->spriteRenderers.emplace_back(piece);
    pieces[0]->transform().setLocalPosition({9.0f, 9.0f});
    other->setActive(true);  // awakes now, with its pieces set
    EXPECT_EQ(xs(), (std::vector<float>{0, 2, 5}));
    EXPECT_FLOAT_EQ(later->totalWidth, kTotal);
}

TEST_F(SpriteCycleTest, ParallaxFollowsTheMainCameraByItsFactors) {
    strip->transform().setLocalPosition({0.25f, 0.0f});
    auto* parallax = strip->addComponent<SpriteCycleParallax>();
    parallax->factor = {0.5f, 0.25f};
    fz::GameObject* eye = scene().createObject("camera");
    eye->setTag(fz::Camera::kMainCameraTag);
    eye->addComponent<fz::Camera>();
    eye->transform().setPosition({3.0f, 4.0f});
    frames(1);
    EXPECT_FLOAT_EQ(cycle->position(), 1.5f);
    EXPECT_EQ(strip->transform().localPosition(), (fz::Vec2{0.25f, 1.0f})) << "x is its own";

    eye->transform().setPosition({-20.0f, -8.0f});
    frames(1);
    EXPECT_FLOAT_EQ(cycle->position(), -10.0f);
    EXPECT_NEAR(xs()[0], 2.0f, 1e-4f) << "-10 wraps as -4";
    EXPECT_EQ(strip->transform().localPosition(), (fz::Vec2{0.25f, -2.0f}));
}

TEST_F(SpriteCycleTest, ParallaxFollowsItsOwnTargetAndGoesQuietWithoutOne) {
    auto* parallax = strip->addComponent<SpriteCycleParallax>();
    parallax->factor = {1.0f, 1.0f};
    fz::GameObject* bird = scene().createObject("bird");
    bird->transform().setPosition({2.0f, 1.0f});
    parallax->target = bird;
    frames(1);
    EXPECT_FLOAT_EQ(cycle->position(), 2.0f);

    scene().destroy(bird);
    frames(2);
    EXPECT_FLOAT_EQ(cycle->position(), 2.0f) << "a lost target leaves the strip where it was";

    fz::GameObject* lone = scene().createObject("lone");
    auto* orphan = lone->addComponent<SpriteCycleParallax>();
    frames(2);  // no cycle, no camera: nothing to do, nothing to crash on
    EXPECT_FALSE(orphan->spriteCicle);
    EXPECT_FALSE(orphan->target);
}

}  // namespace
}  // namespace fizzle
