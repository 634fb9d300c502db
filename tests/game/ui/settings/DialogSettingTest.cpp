/*
 * Drives the settings dialog by pressing objects of its panel by path, then checks the texts,
 * pictures, stored settings, audio events and coins that result. An open dialog holds the time
 * scale at 0, and closing it brings back 1. Presses write to the preferences store, so resetting
 * and reopening that store plays the part of a new run. A test that needs a second dialog closes
 * the first and runs 30 frames before opening it. The back key test at the end covers the shop
 * dialog as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/platform/input/Input.h"
#include "game/core/DeveloperMode.h"
#include "game/core/SoundManager.h"
#include "game/ui/settings/DialogSetting.h"
#include "tests/game/ui/settings/SettingsFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;
using Event = MessageManager::Event;

class DialogSettingTest : public test::SettingsTest {
protected:
    // openEdit is a static flag that the tenth title tap turns on, so without this it would stay
    // on for the tests that follow.
    ~DialogSettingTest() override { DeveloperMode::openEdit = false; }

    DialogSetting& openSettings() { return open<DialogSetting>(DialogType::setting); }
};

TEST_F(DialogSettingTest, ShowsItsTextsAndTheCurrentLanguage) {
    DialogSetting& settings = openSettings();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_EQ(effects("popup"), 1);
    EXPECT_EQ(textAt(settings, "Panel/Ribbon/Title"), "SETTINGS");
    EXPECT_EQ(textAt(settings, "Panel/Sound/Caption"), "SOUND");
    EXPECT_EQ(textAt(settings, "Panel/Music/Caption"), "MUSIC");
    EXPECT_EQ(textAt(settings, "Panel/LanguageCaption"), "LANGUAGE");
    // The label gives the current language's name in that language, so it changes together with
    // the captions.
    EXPECT_EQ(textAt(settings, "Panel/Language/Label"), "ENGLISH");
    EXPECT_EQ(textAt(settings, "Panel/Privacy/Label"), "PRIVACY POLICY");
}

struct SwitchCase {
    bool sound;
    bool music;
};

class DialogSettingSwitches : public DialogSettingTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DialogSettingSwitches, ShowTheStoredSettings) {
    // Stored before the dialog opens, because the pictures are checked as they stand on opening,
    // with no press in between.
    PrefManager::setSoundEnable(GetParam().sound);
    PrefManager::setBgMusiceEnable(GetParam().music);
    DialogSetting& settings = openSettings();
    // These guards give the comparisons below their meaning: if the on and off pictures were the
    // same or missing, a wrong state could still match.
    ASSERT_TRUE(settings.soundOn && settings.soundOff && settings.musicOn && settings.musicOff);
    ASSERT_NE(settings.soundOn, settings.soundOff);
    ASSERT_NE(settings.musicOn, settings.musicOff);
    // For {false, true} this expects soundOff here and musicOn below.
    EXPECT_EQ(pictureOf(settings.sound.get()),
              (GetParam().sound ? settings.soundOn : settings.soundOff).get());
    EXPECT_EQ(pictureOf(settings.music.get()),
              (GetParam().music ? settings.musicOn : settings.musicOff).get());
}

// The two mixed cases catch a switch that reads the other one's setting; with equal values that
// mistake would not show.
INSTANTIATE_TEST_SUITE_P(Stored, DialogSettingSwitches,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true},
                                           SwitchCase{true, false}, SwitchCase{false, false}));

TEST_F(DialogSettingTest, TheSoundSwitchMutesEffectsAtOnce) {
    DialogSetting& settings = openSettings();
    // Drops what opening the dialog recorded. The presses add no "button" effect of their own, so
    // the final count of 1 is the one playSound call made while sound is on.
    audio->clearEvents();

    press(settings, "Panel/Sound");
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_EQ(pictureOf(settings.sound.get()), settings.soundOff.get());
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    EXPECT_EQ(effects("button"), 0);

    press(settings, "Panel/Sound");
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_EQ(pictureOf(settings.sound.get()), settings.soundOn.get());
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    EXPECT_EQ(effects("button"), 1);
}

TEST_F(DialogSettingTest, TheMusicSwitchStopsAndStartsTheMusicAtOnce) {
    // Music has to be playing before the dialog opens, or the first press would have nothing to
    // stop.
    SoundManager::Instance().playBg();
    ASSERT_TRUE(audio->isMusicPlaying());
    DialogSetting& settings = openSettings();

    press(settings, "Panel/Music");
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(pictureOf(settings.music.get()), settings.musicOff.get());

    press(settings, "Panel/Music");
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(audio->isMusicPlaying());
    // back() is the newest start, so the music that returns has to be the same clip that was
    // stopped.
    EXPECT_EQ(audio->clips(Kind::MusicStart).back(), "bg_gameplay");
    EXPECT_EQ(pictureOf(settings.music.get()), settings.musicOn.get());
}

TEST_F(DialogSettingTest, TheSwitchesOutliveTheSceneAndTheRun) {
    fz::test::TempDir data;
    ASSERT_TRUE(fz::Preferences::openGlobal(data.path()));
    // Both settings are put on explicitly, so that one press on each switch is sure to turn it
    // off.
    PrefManager::setSoundEnable(true);
    PrefManager::setBgMusiceEnable(true);
    DialogSetting& settings = openSettings();
    press(settings, "Panel/Sound");
    press(settings, "Panel/Music");

    // The next run opens the same store.
    fz::Preferences::resetGlobal();
    // With the store dropped, sound reads as on again. The off value seen after reopening must
    // therefore come from the saved data.
    EXPECT_TRUE(PrefManager::isSoundEnable()) << "a fresh store has sound on";
    ASSERT_TRUE(fz::Preferences::openGlobal(data.path()));
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());

    // A settings dialog of the next scene shows what was stored.
    settings.Close();
    // Gives the closed dialog time to finish hiding before the next one opens.
    frames(30);
    DialogSetting& again = openSettings();
    // A separate instance matters here: the first dialog would show the off pictures merely
    // because it was pressed.
    EXPECT_NE(&again, &settings);
    EXPECT_EQ(pictureOf(again.sound.get()), again.soundOff.get());
    EXPECT_EQ(pictureOf(again.music.get()), again.musicOff.get());
}

TEST_F(DialogSettingTest, TheLanguageButtonChangesEveryVisibleTextAtOnce) {
    DialogSetting& settings = openSettings();
    // behindText lies outside the dialog, so it shows whether a language change reaches the rest
    // of the screen.
    ASSERT_EQ(behindText->text(), "PLAY");

    press(settings, "Panel/Language");
    EXPECT_EQ(LocalizationManager::instance().getLanguage(), "Portuguese");
    EXPECT_EQ(PrefManager::getLocalizetion(), "Portuguese") << "the choice is stored";
    EXPECT_EQ(textAt(settings, "Panel/Language/Label"), "PORTUGUÊS");
    EXPECT_EQ(textAt(settings, "Panel/Ribbon/Title"), "CONFIGURAÇÕES");
    EXPECT_EQ(textAt(settings, "Panel/Sound/Caption"), "SOM");
    EXPECT_EQ(behindText->text(), "JOGAR") << "the screen behind the dialog follows too";

    // Japanese is five presses further on; after all ten languages, English again.
    for (int i = 0; i < 5; ++i) press(settings, "Panel/Language");
    EXPECT_EQ(textAt(settings, "Panel/Language/Label"), "日本語");
    EXPECT_EQ(textAt(settings, "Panel/Ribbon/Title"), "設定");
    EXPECT_EQ(behindText->text(), "プレイ");
    // Counted from English, the first press gave Portuguese, five more made six for Japanese, and
    // these four make ten, a full round.
    for (int i = 0; i < 4; ++i) press(settings, "Panel/Language");
    EXPECT_EQ(textAt(settings, "Panel/Language/Label"), "ENGLISH");
    EXPECT_EQ(textAt(settings, "Panel/Ribbon/Title"), "SETTINGS");
    EXPECT_EQ(behindText->text(), "PLAY");
}

TEST_F(DialogSettingTest, ThePrivacyButtonAsksForConsentAgain) {
    // Accepting first moves the key away from 1, so the 1 found later can only come from the
    // press.
    PrefManager::setPrivacyPolicyAccepted();
    ASSERT_NE(PrefManager::getPrivacyPolicyKey(), 1);
    DialogSetting& settings = openSettings();

    press(settings, "Panel/Privacy");
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 1);
    // Reads the stored entry by its raw name; the default of -1 makes a missing entry fail instead
    // of passing as 1.
    EXPECT_EQ(fz::Preferences::global().getInt("PRIVACYPPSKEY", -1), 1);
    EXPECT_TRUE(settings.isClosed());
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    // The dialog has to be closed and time running again before this frame; the new scene is
    // looked for only after it.
    frames(1);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "PrivacyPolicy");
}

// Taps on the test-mode control (the title ribbon) and what each opening adds up to.
TEST_F(DialogSettingTest, TheTenthTapOnTheTitleSwitchesTestModeOnAndEachFurtherTapPays) {
    // From 50 coins, nine taps change nothing, the tenth makes 1050 and the eleventh 2050. After
    // reopening, nine more leave 2050 and the tenth makes 3050.
    PrefManager::setCoin(50);
    // Created before the first tap so that no update is missed; a paying tap must publish exactly
    // one.
    test::EventCount coinUpdates(Event::COIN_UPDATE);
    fz::LogCapture log;

    DialogSetting& settings = openSettings();
    for (int tap = 1; tap <= 9; ++tap) press(settings, "Panel/Ribbon");
    EXPECT_FALSE(DeveloperMode::openEdit);
    EXPECT_EQ(PrefManager::getCoin(), 50);
    EXPECT_EQ(coinUpdates.count, 0);
    EXPECT_FALSE(log.contains("open test mode"));

    press(settings, "Panel/Ribbon");
    EXPECT_TRUE(DeveloperMode::openEdit) << "hint editing and free entry are on";
    EXPECT_EQ(PrefManager::getCoin(), 1050);
    EXPECT_EQ(coinUpdates.count, 1);
    EXPECT_TRUE(log.contains("[error] open test mode"));

    press(settings, "Panel/Ribbon");
    EXPECT_EQ(PrefManager::getCoin(), 2050);
    EXPECT_EQ(coinUpdates.count, 2);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f) << "the taps do not close the dialog";

    // A new opening counts from 0 again.
    settings.Close();
    frames(30);
    DialogSetting& again = openSettings();
    // openEdit is still true from the first opening, yet these nine taps pay nothing: payment
    // depends on the dialog's own tap count, not on the flag.
    for (int tap = 1; tap <= 9; ++tap) press(again, "Panel/Ribbon");
    EXPECT_EQ(PrefManager::getCoin(), 2050);
    press(again, "Panel/Ribbon");
    EXPECT_EQ(PrefManager::getCoin(), 3050);
}

class SettingsBackKey : public test::SettingsTest,
                        public ::testing::WithParamInterface<DialogType> {};

TEST_P(SettingsBackKey, ClosesTheDialogAndGivesTheTimeBack) {
    // Opened as the base Dialog, since the checks use nothing specific to either kind and one body
    // can serve both.
    Dialog& dialog = open<Dialog>(GetParam());
    frames(30);
    ASSERT_TRUE(controller().IsDialogShowing(GetParam()));
    fz::Input::injectBackKey();
    // The injected key is acted on when a frame runs, so the checks have to come after this one.
    frames(1);
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_FALSE(controller().IsDialogShowing());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    // Closing has two stages: isClosed() and the time scale change first, while the object stays
    // active until its hide clip ends.
    frames(30);
    EXPECT_FALSE(dialog.gameObject().activeSelf()) << "gone once its hide clip has played";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsBackKey,
                         ::testing::Values(DialogType::setting, DialogType::shop));

}  // namespace
}  // namespace fizzle
