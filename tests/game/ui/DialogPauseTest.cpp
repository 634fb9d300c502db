/*
 * Tests the pause dialog: it stops time, shows the stored sound and music settings as switches,
 * and ends either by resuming or by leaving the level. A switch press changes the stored setting,
 * the picture and what is heard together. Resuming closes with the hide clip, while the buttons
 * that load a scene deactivate the dialog at once; both bring the time scale back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/ui/DialogPause.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

class DialogPauseTest : public test::ResultDialogTest {
protected:
    DialogPause& openPause() {
        auto* dialog =
            dynamic_cast<DialogPause*>(show(DialogType::pause, DialogShow::REPLACE_CURRENT));
        EXPECT_NE(dialog, nullptr);
        frames(1);
        return *dialog;
    }
    // Returns the sprite itself, so tests compare by identity: the picture must be the very sprite
    // held in soundOn or its siblings, not one that looks the same.
    static const fz::Sprite* pictureOf(const fz::Ref<fz::Image>& image) {
        return image->activeSprite().get();
    }
};

TEST_F(DialogPauseTest, PausesTheLevelAndShowsItsNumber) {
    // Sound has to be on, or the popup effect counted below would not be played.
    PrefManager::setSoundEnable(true);
    DialogPause& pause = openPause();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_EQ(textAt(pause, "Panel/Ribbon/Title"), "LEVEL 3");
    EXPECT_EQ(textAt(pause, "Panel/Subtitle"), "PAUSED");
    EXPECT_EQ(textAt(pause, "Panel/Sound/Caption"), "SOUND");
    EXPECT_EQ(textAt(pause, "Panel/Music/Caption"), "MUSIC");
    EXPECT_EQ(audio->count(Kind::Effect, "popup"), 1);
}

struct SwitchCase {
    bool sound;
    bool music;
};

class DialogPauseSwitches : public DialogPauseTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DialogPauseSwitches, ShowTheStoredSettings) {
    PrefManager::setSoundEnable(GetParam().sound);
    PrefManager::setBgMusiceEnable(GetParam().music);
    DialogPause& pause = openPause();
    // Four real sprites are needed first: if they were missing, null would equal null and the
    // comparisons below would pass.
    ASSERT_TRUE(pause.soundOn && pause.soundOff && pause.musicOn && pause.musicOff);
    EXPECT_EQ(pictureOf(pause.sound), (GetParam().sound ? pause.soundOn : pause.soundOff).get());
    EXPECT_EQ(pictureOf(pause.music), (GetParam().music ? pause.musicOn : pause.musicOff).get());
}

// The mixed cases matter most: with both settings equal, switches wired to each other's setting
// would still pass.
INSTANTIATE_TEST_SUITE_P(Settings, DialogPauseSwitches,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true},
                                           SwitchCase{true, false}, SwitchCase{false, false}));

TEST_F(DialogPauseTest, TheSoundSwitchStoresTheChoiceAndEffectsFollowIt) {
    PrefManager::setSoundEnable(true);
    DialogPause& pause = openPause();
    press(pause, "Panel/Sound");
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_EQ(pictureOf(pause.sound), pause.soundOff.get());
    // Drops what opening and pressing may have played, so the counts below start from 0.
    audio->clearEvents();
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    EXPECT_EQ(audio->count(Kind::Effect, "button"), 0) << "sound is off";

    press(pause, "Panel/Sound");
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_EQ(pictureOf(pause.sound), pause.soundOn.get());
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    // One play, one effect: the press that turned sound on added no button effect of its own.
    EXPECT_EQ(audio->count(Kind::Effect, "button"), 1);
}

TEST_F(DialogPauseTest, TheMusicSwitchStopsAndStartsTheMusicAtOnce) {
    PrefManager::setBgMusiceEnable(true);
    // Music has to be playing first, or the stop would prove nothing.
    SoundManager::Instance().playBg();
    ASSERT_TRUE(audio->isMusicPlaying());
    DialogPause& pause = openPause();

    press(pause, "Panel/Music");
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(pictureOf(pause.music), pause.musicOff.get());

    press(pause, "Panel/Music");
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(audio->isMusicPlaying());
    // The press starts the music again by itself, with no further playBg call here.
    EXPECT_EQ(audio->clips(Kind::MusicStart).back(), "bg_gameplay");
    EXPECT_EQ(pictureOf(pause.music), pause.musicOn.get());
}

TEST_F(DialogPauseTest, ResumeGivesTheLevelBackWithItsTimeScale) {
    fz::Time::timeScale = 1.0f;
    DialogPause& pause = openPause();
    // Lets the show animation end: a dialog that is not idle yet would be deactivated at once on
    // closing, and no hide clip would be seen.
    seconds(0.5f);
    press(pause, "Panel/Resume");
    EXPECT_TRUE(pause.isClosed());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    EXPECT_TRUE(pause.gameObject().activeSelf()) << "its hide clip plays first";
    seconds(0.5f);
    EXPECT_FALSE(pause.gameObject().activeSelf());

    DialogPause& again = openPause();
    seconds(0.5f);
    fz::Input::injectBackKey();
    frames(1);
    EXPECT_TRUE(again.isClosed()) << "the back key resumes too";
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

TEST_F(DialogPauseTest, LeavingTheLevelSkipsTheHideClip) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"Panel/Home", "Home"}, Case{"Panel/Levels", "Level"},
                   Case{"Panel/Restart", "fall_3"}}) {
        SCOPED_TRACE(c.button);
        // Built again for each round, because the press before it ended in a scene load.
        scene().createObject("Cover")->addComponent<SceneAnimCoverManager>();
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::pause, "Prefabs/Dialogs/DialogPause");
        DialogPause& pause = openPause();
        // Past the show animation on purpose: a dialog still appearing is deactivated at once by a
        // plain Close too, so the check below would not show that the clip is skipped.
        seconds(0.5f);

        press(pause, c.button);
        EXPECT_TRUE(pause.isClosed());
        EXPECT_FALSE(pause.gameObject().activeSelf()) << "deactivated at once";
        EXPECT_FALSE(controller().IsDialogShowing());
        EXPECT_EQ(loadedScene(), c.scene);
        EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    }
}

class DialogPauseScreenshot : public test::ResultDialogScreenshotTest {};

TEST_F(DialogPauseScreenshot, IsAFinishedPauseDialog) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    PrefManager::setSoundEnable(true);
    // One on and one off, so a single picture shows both states.
    PrefManager::setBgMusiceEnable(false);
    show(DialogType::pause, DialogShow::REPLACE_CURRENT);
    frames(60);
    shot("dialog_pause.png");

    auto sound = at(245, 560);
    EXPECT_GT(sound.g, sound.r + 40) << "sound on: the teal switch";
    EXPECT_TRUE(grey(at(500, 555))) << "music off: the grey switch";
    auto resume = at(300, 752);
    EXPECT_GT(resume.g, resume.r + 40) << "the green resume button";
}

}  // namespace
}  // namespace fizzle
