#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/ui/characters/CharactersFixture.h"
#include "tests/support/screen/HeadlessScreen.h"

namespace fizzle::test {
namespace {

// Draws the character dialogs as a player sees them, in English and Japanese. The pictures go
// to $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class CharactersScreenshotTest : public CharactersTest,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    using Rgb = fz::test::HeadlessScreen::Rgb;
    static bool green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
    // Drawn frames are slow: coarser steps, the same real time.
    void seconds(float s) { engine().run(static_cast<int>(s / 0.04f + 0.5f), 0.04f); }
    std::string file(const char* name) { return std::string(name) + "_" + GetParam() + ".png"; }

    fz::test::HeadlessScreen screen_{engine()};
};

TEST_P(CharactersScreenshotTest, UnlockDialogFillsTheBarTowardTheNextLevelHero) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    LocalizationManager::instance().setLanguage(GetParam());
    ManStyleManager::setCatalogForTests({{"0", ManConfig::TYPE_COIN, 0},
                                         {"4", ManConfig::TYPE_LEVEL, 10},
                                         {"6", ManConfig::TYPE_LEVEL, 20}});
    auto* tips = scene().createObject("Tips")->addComponent<ManUnlockTipManager>();
    tips->showManUnlockTip();  // the run's first level start
    PrefManager::setLevelPassed(15);
    PrefManager::unlockMan("4");
    tips->unlockedManShow = {"4"};
    tips->unlockedManType = {DialogManUnlock::FROM_LEVEL};
    tips->unlockedManNext = {ManStyleManager::instance().getMansByType(ManConfig::TYPE_LEVEL)[1]};
    ASSERT_TRUE(tips->showManUnlockTip());
    auto* dialog = dynamic_cast<DialogManUnlock*>(controller().current.get());
    ASSERT_NE(dialog, nullptr);
    seconds(4.0f);
    ASSERT_TRUE(dialog->buttonsShown());
    EXPECT_EQ(dialog->levelProgressTxt->text(), "15/20");
    ASSERT_FALSE(screen_.save(file("man_unlock_next").c_str()).empty());
    // The bar (540 wide block centred, its bar 340 wide 70 px right of the middle) is green
    // over its first three quarters and not at its very end.
    int barY = 640 - 20 + 100 + 22;
    EXPECT_TRUE(green(screen_.pixel(360 + 70 - 170 + 40, barY)));
    EXPECT_FALSE(green(screen_.pixel(360 + 70 + 170 - 20, barY)));
}

TEST_P(CharactersScreenshotTest, GalleryWithSeveralHeroesOwnedAndThePromotion) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    LocalizationManager::instance().setLanguage(GetParam());
    beginPromotion();
    setClock(3600 * 5 + 7);
    for (const char* id : {"2", "6", "8"}) PrefManager::unlockMan(id);
    PrefManager::setManStyle("6");
    ManStyleManager::resetForTests();
    PrefManager::setCoin(12345);
    openGallery();
    seconds(0.5f);
    ASSERT_FALSE(screen_.save(file("gallery_owned").c_str()).empty());
}

TEST_P(CharactersScreenshotTest, PromotionDialog) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    LocalizationManager::instance().setLanguage(GetParam());
    beginPromotion();
    show(DialogType::limitedSkin, DialogShow::OVER_CURRENT);
    seconds(1.0f);
    ASSERT_FALSE(screen_.save(file("limited_skin").c_str()).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, CharactersScreenshotTest,
                         ::testing::Values("English", "Japanese", "Chinese", "Russian"));

}  // namespace
}  // namespace fizzle::test
