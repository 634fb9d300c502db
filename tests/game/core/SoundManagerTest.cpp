/*
 * Drives the game's sound manager through its public calls and reads back what reached the audio
 * device. Most tests run on a recording device over a temporary asset folder, so a call such as
 * playSound shows up as Load, Effect or MusicStart events that can be compared by clip name. The
 * manager is a process-wide instance whose cache keeps hits and misses alike, so a test has to
 * prepare its files and switches before the first call that looks a clip up. A second fixture runs
 * the packaged assets through the real mixer and checks clip lengths instead of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/MixerAudioDevice.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "tests/engine/platform/audio/AudioTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;
using Sound = SoundManager::Sound;
using Names = std::vector<std::string>;

// A fresh engine and preferences, a recording device, and clips in a private resource folder.
class SoundManagerTest : public fz::test::EngineTest {
protected:
    // The raw pointer is taken before the move, because Audio owns the device from install() on.
    // Just four clips are written, so a sound such as rain or fail starts out without a file,
    // which the tests for missing and unreadable clips build on.
    SoundManagerTest() {
        fz::Preferences::resetGlobal();
        fz::Resources::setRoot(dir.path());
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        recorder = device.get();
        fz::Audio::install(std::move(device));
        for (const char* name : {"win", "coins", "button", "bg_gameplay"}) addClip(name);
    }
    // Taking the device out ends its life, so recorder must not be used after this call. The
    // second reset keeps a switch changed by one test, such as setSoundEnable(false), out of the
    // next one.
    ~SoundManagerTest() override {
        fz::Audio::install(nullptr);
        fz::Preferences::resetGlobal();
    }

    // Writes the file under the folder and name the manager looks up: addClip("win") gives
    // Audio/win.wav below the temporary root.
    void addClip(const std::string& name) {
        fz::test::writeToneWav(dir.path() / "Audio" / (name + ".wav"), 0.1);
    }
    static SoundManager& sounds() { return SoundManager::Instance(); }

    fz::test::TempDir dir;
    fz::RecordingAudioDevice* recorder = nullptr;
};

TEST_F(SoundManagerTest, InstanceLivesOnItsOwnSurvivingObject) {
    SoundManager& manager = sounds();
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    fz::GameObject& object = manager.gameObject();
    EXPECT_EQ(object.name(), "SoundManager");
    EXPECT_TRUE(object.dontDestroyOnLoad());
    // One source is for effects and one for the background track, so that starting an effect can't
    // cut the music off.
    EXPECT_EQ(object.getComponents<fz::AudioSource>().size(), 2u);
    EXPECT_TRUE(manager.audioSource);
    EXPECT_TRUE(manager.bgAudioSource);
    EXPECT_NE(manager.audioSource.get(), manager.bgAudioSource.get());
    EXPECT_TRUE(manager.soundCache.empty());
}

TEST_F(SoundManagerTest, PlaysAnEffectLoadingItsClipOnce) {
    sounds().playSound(Sound::win);
    sounds().playSound(Sound::win);
    // Two plays but one Load: the second call finds the clip in soundCache and goes straight to
    // the device.
    EXPECT_EQ(recorder->clips(Kind::Load), Names{"win"});
    EXPECT_EQ(recorder->clips(Kind::Effect), (Names{"win", "win"}));
    EXPECT_EQ(recorder->music(), std::nullopt) << "effects leave the music track alone";
}

TEST_F(SoundManagerTest, WithSoundOffNothingLoadsNorPlays) {
    PrefManager::setSoundEnable(false);
    sounds().playSound(Sound::coins);
    EXPECT_TRUE(recorder->events().empty());
    // The switch is checked ahead of the cache. A sound refused while off leaves no entry behind,
    // so the same sound can still load normally once the switch is on again.
    EXPECT_TRUE(sounds().soundCache.empty());

    PrefManager::setSoundEnable(true);
    sounds().playSound(Sound::coins);
    EXPECT_EQ(recorder->clips(Kind::Load), Names{"coins"});
    EXPECT_EQ(recorder->clips(Kind::Effect), Names{"coins"});
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothPlay) {
    sounds().playSound(Sound::win);
    sounds().playSound(Sound::coins);
    frames(1);
    EXPECT_EQ(recorder->clips(Kind::Effect), (Names{"win", "coins"}));
}

TEST_F(SoundManagerTest, AMissingClipIsSilentAndLookedUpOnce) {
    fz::LogCapture log;
    sounds().playSound(Sound::rain);
    addClip("rain");  // appears too late: the miss is remembered
    sounds().playSound(Sound::rain);
    EXPECT_TRUE(recorder->events().empty());
    // Two calls and one log line: the warning belongs to the lookup, which the second call skips.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Audio/rain"));
    // A key with an empty value means "looked up and not found", while an absent key means "not
    // tried yet". The key has to be asserted first, since at() on an absent key would throw.
    ASSERT_TRUE(sounds().soundCache.contains(Sound::rain));
    EXPECT_EQ(sounds().soundCache.at(Sound::rain), std::nullopt);
}

TEST_F(SoundManagerTest, AClipThatIsNoSoundIsSilentAndReadOnce) {
    // Here the file exists but can't be decoded. Unlike a missing file, it gets as far as the
    // device, so one Load is recorded, yet no Effect follows on either call.
    fz::test::writeBytes(dir.path() / "Audio" / "fail.ogg", "these bytes are not Vorbis");
    fz::LogCapture log;
    sounds().playSound(Sound::fail);
    sounds().playSound(Sound::fail);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(recorder->clips(Kind::Load), Names{"fail"});
    EXPECT_TRUE(recorder->clips(Kind::Effect).empty());
}

TEST_F(SoundManagerTest, PlayBgLoopsTheTrackAndTwiceDoesNotRestart) {
    sounds().playBg();
    sounds().playBg();
    // The second playBg() finds the track already playing and leaves it alone. A second MusicStart
    // here would be heard as the music jumping back to its beginning.
    EXPECT_EQ(recorder->clips(Kind::MusicStart), Names{"bg_gameplay"});
    ASSERT_TRUE(recorder->music());
    EXPECT_EQ(recorder->music(), sounds().getBgClip());
    EXPECT_TRUE(sounds().bgAudioSource->loop());
    EXPECT_EQ(recorder->clips(Kind::Load), Names{"bg_gameplay"}) << "the track loads once";
}

TEST_F(SoundManagerTest, StopBgThenPlayBgStartsAgain) {
    sounds().playBg();
    sounds().stopBg();
    EXPECT_FALSE(recorder->isMusicPlaying());
    sounds().playBg();
    EXPECT_TRUE(recorder->isMusicPlaying());
    // After a stop the track counts as no longer playing, so the guard against restarting lets the
    // second playBg() through and two starts are recorded.
    EXPECT_EQ(recorder->clips(Kind::MusicStart), (Names{"bg_gameplay", "bg_gameplay"}));
}

TEST_F(SoundManagerTest, MusicAndSoundsSwitchesAreSeparate) {
    // Just the sound switch is turned off; the music switch keeps its default from the preferences
    // reset in the constructor.
    PrefManager::setSoundEnable(false);
    sounds().playBg();
    EXPECT_TRUE(recorder->isMusicPlaying()) << "the sound switch governs effects only";
}

TEST_F(SoundManagerTest, TheTrackPlaysOnAcrossSceneLoads) {
    fz::SceneManager::registerBuilder("next", [](fz::Scene& scene) { scene.createObject("x"); });
    sounds().playBg();
    SoundManager* before = &sounds();
    // The load replaces the current scene. The manager's object is marked to survive that, so its
    // address, its sources and the running track stay the same, and the later playBg() adds no
    // second MusicStart.
    ASSERT_TRUE(engine().sceneManager().loadNow("next"));
    frames(2);
    EXPECT_EQ(&sounds(), before);
    sounds().playBg();
    EXPECT_EQ(recorder->clips(Kind::MusicStart), Names{"bg_gameplay"});
    EXPECT_TRUE(recorder->isMusicPlaying());
}

TEST_F(SoundManagerTest, WithoutATrackPlayBgIsSilent) {
    // The constructor wrote this file. It has to go before the first playBg(), because a track
    // found once would stay remembered.
    std::filesystem::remove(dir.path() / "Audio" / "bg_gameplay.wav");
    fz::LogCapture log;
    sounds().playBg();
    sounds().playBg();
    EXPECT_EQ(sounds().getBgClip(), std::nullopt);
    EXPECT_FALSE(recorder->isMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u) << "the missing track is looked up once";
}

TEST(SoundNames, EveryValueHasItsExactName) {
    // The order of the rows matters: row i must hold the enum value i. The loop checks this, since
    // the names are used to find the clip files and a value moved within the enum would shift the
    // numbers.
    const std::vector<std::pair<Sound, const char*>> table{
        {Sound::boom, "boom"},
        {Sound::button, "button"},
        {Sound::jumpinwater, "jumpinwater"},
        {Sound::star, "star"},
        {Sound::ballon, "ballon"},
        {Sound::popup, "popup"},
        {Sound::characterunlock, "characterunlock"},
        {Sound::freeprize, "freeprize"},
        {Sound::coins, "coins"},
        {Sound::hints, "hints"},
        {Sound::rewardx3, "rewardx3"},
        {Sound::rain, "rain"},
        {Sound::redClick, "redClick"},
        {Sound::win, "win"},
        {Sound::fail, "fail"},
        {Sound::bubble, "bubble"},
        {Sound::spring, "spring"},
        {Sound::Switch, "Switch"},
        {Sound::Catapult, "Catapult"},
    };
    // Ties the table to SoundLength, so a sound added to the enum and its length without a row
    // here fails the test.
    ASSERT_EQ(static_cast<int>(table.size()), SoundManager::SoundLength);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(table[i].first), static_cast<int32_t>(i));
        EXPECT_EQ(SoundManager::soundName(table[i].first), table[i].second);
    }
    // A value outside the enum gives a printable text with its number instead of reading past the
    // names.
    EXPECT_EQ(SoundManager::soundName(static_cast<Sound>(99)), "Sound(99)");
}

// The packaged clips, decoded by the real mixer: every effect and the track exist and play.
class PackagedSoundsTest : public fz::test::EngineTest {
protected:
    PackagedSoundsTest() {
        fz::Preferences::resetGlobal();
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        // open() may return null. Nothing is installed then, and the cast at the start of the test
        // reports it.
        std::unique_ptr<fz::MixerAudioDevice> mixer = fz::MixerAudioDevice::open();
        if (mixer) fz::Audio::install(std::move(mixer));
    }
    ~PackagedSoundsTest() override { fz::Audio::install(nullptr); }
};

TEST_F(PackagedSoundsTest, EveryClipDecodesWithACasualLength) {
    auto* mixer = dynamic_cast<fz::MixerAudioDevice*>(&fz::Audio::device());
    ASSERT_NE(mixer, nullptr) << "the dummy SDL audio driver should open";
    fz::LogCapture log;
    SoundManager& manager = SoundManager::Instance();
    for (int32_t value = 0; value < SoundManager::SoundLength; ++value) {
        auto sound = static_cast<Sound>(value);
        manager.playSound(sound);
        // playSound() has to come first, as it creates the entry read here. This relies on sound
        // being enabled by default after the preferences reset.
        const std::optional<fz::AudioClip>& clip = manager.soundCache.at(sound);
        ASSERT_TRUE(clip) << SoundManager::soundName(sound);
        EXPECT_GE(clip->seconds(), 0.1) << clip->name();
        EXPECT_LE(clip->seconds(), 1.5) << clip->name();
    }

    manager.playBg();
    ASSERT_TRUE(manager.getBgClip());
    EXPECT_GE(manager.getBgClip()->seconds(), 16.0);
    EXPECT_LE(manager.getBgClip()->seconds(), 30.0);
    EXPECT_TRUE(mixer->isMusicPlaying());
    // Missing and undecodable clips each log a line, so an empty log confirms that the effects and
    // the track were found and decoded.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace fizzle
