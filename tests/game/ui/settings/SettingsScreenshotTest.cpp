#include <gtest/gtest.h>

#include <string>

#include "game/ui/settings/DialogSetting.h"
#include "tests/game/ui/settings/SettingsFixture.h"
#include "tests/support/screen/HeadlessScreen.h"

namespace fizzle {
namespace {

// Draws the settings screens and notices over a plain background, in a few languages. The
// pictures go to $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class SettingsScreenshotTest : public test::SettingsTest {
protected:
    using Rgb = fz::test::HeadlessScreen::Rgb;
    Rgb at(int x, int yFromTop) { return screen_.pixel(x, yFromTop); }
    static bool teal(Rgb c) { return c.g > c.r + 60 && c.b > c.r + 40; }
    static bool grey(Rgb c) {
        return std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30 && c.r > 150 && c.r < 230;
    }

    fz::test::HeadlessScreen screen_{engine()};
};

struct ShotCase {
    DialogType type;
    const char* language;
    const char* file;
};

class SettingsScreenshot : public SettingsScreenshotTest,
                           public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SettingsScreenshot, IsAPopUpOverTheDimmedScreen) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    LocalizationManager::instance().setLanguage(GetParam().language);
    frames(1);
    Rgb plain = at(20, 20);
    show(GetParam().type, DialogShow::REPLACE_CURRENT);
    frames(40);
    ASSERT_FALSE(screen_.save(GetParam().file).empty());
    Rgb dimmed = at(20, 20);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (plain.r + plain.g + plain.b) * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsScreenshot,
    ::testing::Values(ShotCase{DialogType::setting, "English", "settings_en.png"},
                      ShotCase{DialogType::setting, "Japanese", "settings_ja.png"},
                      ShotCase{DialogType::setting, "Russian", "settings_ru.png"},
                      ShotCase{DialogType::setting, "German", "settings_de.png"},
                      ShotCase{DialogType::shop, "English", "shop_en.png"},
                      ShotCase{DialogType::shop, "Japanese", "shop_ja.png"},
                      ShotCase{DialogType::shop, "French", "shop_fr.png"},
                      ShotCase{DialogType::noInternet, "German", "no_internet_de.png"},
                      ShotCase{DialogType::noInternet, "French", "no_internet_fr.png"},
                      ShotCase{DialogType::videoLoading, "French", "video_loading_fr.png"},
                      ShotCase{DialogType::videoLoading, "Portuguese", "video_loading_pt.png"}));

// The switches show the stored settings as a player sees them: teal when on, grey when off.
TEST_F(SettingsScreenshotTest, TheSwitchesShowTheirStateInColour) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    PrefManager::setSoundEnable(true);
    PrefManager::setBgMusiceEnable(false);
    auto& settings = open<DialogSetting>(DialogType::setting);
    frames(40);
    ASSERT_FALSE(screen_.save("settings_music_off.png").empty());
    // The switch centres (panel centre 640 - 30 from the top, switches 170 above it, 120 to
    // each side), a little left of the glyph.
    EXPECT_TRUE(teal(at(360 - 120 - 40, 640 - 30 - 170))) << "sound on";
    EXPECT_TRUE(grey(at(360 + 120 - 40, 640 - 30 - 170))) << "music off";

    press(settings, "Panel/Music");
    frames(1);
    screen_.save("settings_music_on.png");
    EXPECT_TRUE(teal(at(360 + 120 - 40, 640 - 30 - 170))) << "music on once tapped";
}

}  // namespace
}  // namespace fizzle
