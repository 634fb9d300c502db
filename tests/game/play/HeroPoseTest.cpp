/*
 * Builds a hero on a plank over water, lets him settle and checks his pose twice: by the positions
 * of his parts, then by the pixels of a saved screenshot. The picture shows what positions cannot,
 * namely that the parts are really drawn where they stand. The helpers read one pixel from the
 * file and compare colours loosely.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

// The screenshot lands in FIZZLE_SCREENSHOT_DIR when it is set (to look at), else in a temp dir.
std::filesystem::path shotFolder(const fz::test::TempDir& fallback) {
    // getenv returns null when the variable is unset, and then the temp dir is used.
    const char* dir = std::getenv("FIZZLE_SCREENSHOT_DIR");
    return dir ? std::filesystem::path(dir) : fallback.path();
}

// The colour of a logical screen point (origin lower-left, y up) of a 720x1280 screenshot.
fz::Color pixelAt(const std::filesystem::path& file, fz::Vec2 screen) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return {0, 0, 0, 0};
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so p[0] to p[3]
    // can be read directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Image rows count from the top, so y is flipped: with a height of 1280, screen y 1260 is row
    // 19.
    int x = static_cast<int>(screen.x), y = rgba->h - 1 - static_cast<int>(screen.y);
    // The pitch is the length of a row in bytes and can be more than width * 4.
    auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    fz::Color color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return color;
}

// Each channel may differ by about 5 of 255 steps; alpha is not compared.
bool near(fz::Color a, fz::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

using HeroPoseTest = HeroTest;

TEST_F(HeroPoseTest, TheHeroStandsAssembledOnAPlankOverWater) {
    auto display = fz::Display::openHeadless(engine());
    ASSERT_NE(display, nullptr);
    // Closer than a level's camera, so the joints can be checked by eye.
    auto* camera = fz::Camera::main();
    camera->setOrthographicSize(3.0f);
    camera->transform().setPosition({0, -1.0f});
    addPlank({0, -1.2f}, {2.4f, 0.3f});
    fz::instantiate("Prefabs/Level/Water", {0, -2.4f});
    Man* man = addHero({0, -0.1f});
    ASSERT_NE(man, nullptr);
    // Time for the hero to land and come to rest before anything is measured.
    seconds(2.0f);

    fz::Vec2 head = man->head->transform().position();
    fz::Vec2 link = man->link->transform().position();
    fz::Vec2 footL = part(*man, "leg_lower_l")->transform().position();
    fz::Vec2 footR = part(*man, "leg_lower_r")->transform().position();
    EXPECT_GT(head.y, link.y + 0.45f) << "the head sits on the torso";
    EXPECT_GT(link.y, footL.y + 0.45f);
    EXPECT_GT(link.y, footR.y + 0.45f);
    EXPECT_LT(footL.x, footR.x) << "the legs have not crossed";
    EXPECT_NEAR(footL.y, -0.88f, 0.08f) << "the feet rest on the plank";
    for (fz::Transform* child : man->transform().children()) {
        for (auto* joint : child->gameObject().getComponents<fz::HingeJoint2D>()) {
            EXPECT_FALSE(joint->isBroken()) << child->gameObject().name();
        }
    }
    // The fuse cord runs from the head to the spark.
    auto* cord =
        man->head->transform().find("fuseCord")->gameObject().getComponent<fz::LineRenderer>();
    // Must hold before point 1 is read, hence an ASSERT.
    ASSERT_EQ(cord->positionCount(), 2);
    EXPECT_GT(cord->getPosition(1).y, cord->getPosition(0).y);

    // Declared before the file is written, so that the folder lasts until the last pixel has been
    // read.
    fz::test::TempDir dir;
    const auto file = shotFolder(dir) / "hero_on_plank.png";
    ASSERT_TRUE(display->window().saveScreenshot(file));
    display.reset();
    // The sky is the camera's background colour, the reference for both the empty corner and the
    // drawn parts.
    const fz::Color sky = camera->backgroundColor();
    EXPECT_TRUE(near(pixelAt(file, {20, 1260}), sky)) << "empty sky in the corner";
    // No frame runs between measuring these positions and saving the picture, so they still match
    // what was drawn.
    for (fz::Vec2 at : {link, head, footL}) {
        EXPECT_FALSE(near(pixelAt(file, camera->worldToScreen(at)), sky))
            << "a part is drawn at (" << at.x << ", " << at.y << ")";
    }
}

}  // namespace
}  // namespace fizzle::test
