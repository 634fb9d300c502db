/*
 * Tests the audio devices on generated tones and broken files, and the Audio front end that
 * chooses a device and finds clips by resource path. The mixer plays in real time, so tests that
 * wait for a sound to end poll with eventually rather than sleep for a fixed span.
 * RecordingAudioDevice stands in where a test needs to see what a device was asked to do. The
 * installed device and the resource root belong to the whole process, so AudioTest resets both
 * around each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/MixerAudioDevice.h"
#include "engine/platform/audio/NullAudioDevice.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "tests/engine/platform/audio/AudioTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using namespace std::chrono_literals;

// Waits, up to a generous limit, until the condition holds; returns whether it did.
template <class F>
bool eventually(F condition) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    // Opened here and not in a constructor, because ASSERT needs a function returning void. When
    // it fails, the test body is not run with a null device.
    void SetUp() override {
        std::string error;
        device = MixerAudioDevice::open(&error);
        ASSERT_TRUE(device) << "the dummy SDL audio driver should open: " << error;
    }
    // Writes a wav file and loads it, so the clip takes the path of a real sound file.
    AudioClip tone(const std::string& name, double seconds) {
        std::filesystem::path file = dir.path() / (name + ".wav");
        test::writeToneWav(file, seconds);
        // value() throws, and so fails the test, when the tone did not load.
        return device->loadClip(file).value();
    }

    test::TempDir dir;
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, LoadsAClipWithItsLength) {
    AudioClip clip = tone("beep", 0.5);
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_NEAR(clip.seconds(), 0.5, 0.01);
}

TEST_F(MixerAudioDeviceTest, PlaysTwoEffectsAtOnce) {
    // Four seconds is long enough that neither tone runs out before the counts are read.
    AudioClip first = tone("first", 4.0);
    AudioClip second = tone("second", 4.0);
    device->playEffect(first);
    device->playEffect(second);
    EXPECT_EQ(device->effectsPlaying(), 2);
    EXPECT_FALSE(device->isMusicPlaying()) << "effects do not take the music track";
}

TEST_F(MixerAudioDeviceTest, TheSameClipOverlapsItself) {
    AudioClip clip = tone("again", 4.0);
    // Each call must take a channel of its own, not restart the clip that is already playing.
    for (int i = 0; i < 3; ++i) device->playEffect(clip);
    EXPECT_EQ(device->effectsPlaying(), 3);
}

TEST_F(MixerAudioDeviceTest, MusicLoopsWhileAnEffectRunsOut) {
    // At 0.05 seconds the music has to start over about six times before the 0.3 second effect is
    // done, so it can still be playing then only if it loops.
    AudioClip music = tone("music", 0.05);
    AudioClip effect = tone("effect", 0.3);
    device->playMusic(music);
    device->playEffect(effect);
    ASSERT_TRUE(eventually([&] { return device->effectsPlaying() == 0; }))
        << "a one-shot effect ends";
    EXPECT_TRUE(device->isMusicPlaying()) << "music six times shorter than the effect still plays";
    EXPECT_EQ(device->music(), music);

    device->stopMusic();
    EXPECT_FALSE(device->isMusicPlaying());
    EXPECT_EQ(device->music(), std::nullopt);
}

TEST_F(MixerAudioDeviceTest, PausedSoundsHoldTheirPlaceAndGoOnAfter) {
    AudioClip music = tone("held music", 0.05);
    AudioClip effect = tone("held effect", 0.1);
    device->playMusic(music);
    device->playEffect(effect);
    device->setPaused(true);
    EXPECT_TRUE(device->paused());
    // The output mixes on while paused: three times the effect's length passes through it.
    double pausedAt = device->secondsMixed();
    // For the 0.1 second effect this waits until over 0.3 seconds have been mixed, time enough for
    // it to end if the pause did not hold it.
    ASSERT_TRUE(
        eventually([&] { return device->secondsMixed() - pausedAt > 3 * effect.seconds(); }));
    EXPECT_EQ(device->effectsPlaying(), 1) << "a paused effect does not run out";
    device->setPaused(false);
    // Running out now shows that the effect was held and not dropped or left stuck.
    ASSERT_TRUE(eventually([&] { return device->effectsPlaying() == 0; }));
    EXPECT_EQ(device->music(), music) << "the track goes on after the pause";
}

TEST_F(MixerAudioDeviceTest, NewMusicReplacesTheTrack) {
    AudioClip a = tone("a", 1.0);
    AudioClip b = tone("b", 1.0);
    device->playMusic(a);
    device->playMusic(b);
    EXPECT_EQ(device->music(), b);
    // Music is not counted as an effect, and the replaced track must not live on as one.
    EXPECT_EQ(device->effectsPlaying(), 0);
}

TEST_F(MixerAudioDeviceTest, AnEffectOutlivesTheCallersClip) {
    // The temporary clip is gone at the end of this statement, so the device has to keep the sound
    // alive by itself.
    device->playEffect(tone("dropped", 4.0));  // the caller keeps no copy
    EXPECT_EQ(device->effectsPlaying(), 1);
}

TEST_F(MixerAudioDeviceTest, EveryChannelBusyTheOldestEffectGivesWay) {
    AudioClip clip = tone("busy", 4.0);
    for (int i = 0; i < MixerAudioDevice::kChannels + 3; ++i) device->playEffect(clip);
    // One channel is kept for music. With 8 channels, for instance, 11 effects would be started
    // and 7 left playing, the newest ones.
    EXPECT_EQ(device->effectsPlaying(), MixerAudioDevice::kChannels - 1);
    AudioClip music = tone("music", 1.0);
    device->playMusic(music);
    EXPECT_TRUE(device->isMusicPlaying()) << "the music channel is never taken by effects";
}

TEST_F(MixerAudioDeviceTest, IgnoresClipsOfAnotherDevice) {
    RecordingAudioDevice other;
    std::filesystem::path file = dir.path() / "other.wav";
    test::writeToneWav(file, 0.2);
    // The clip is valid, but it was loaded by a device other than the mixer, so the mixer has no
    // sound of its own for it and must ignore it rather than play or fail.
    std::optional<AudioClip> foreign = other.loadClip(file);
    ASSERT_TRUE(foreign);
    device->playEffect(*foreign);
    device->playMusic(*foreign);
    EXPECT_EQ(device->effectsPlaying(), 0);
    EXPECT_FALSE(device->isMusicPlaying());
}

// Files that give no clip, for every device that reads files.
struct BadFile {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    const char* name;
    std::optional<std::string> content;  // nullopt: the file does not exist
};

class NoClipTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(NoClipTest, GivesNoClipAndOneLogLine) {
    test::TempDir dir;
    const BadFile& bad = GetParam();
    std::filesystem::path file = dir.path() / bad.name;
    // An empty string still creates a file, of zero bytes; only nullopt leaves it missing.
    if (bad.content) test::writeBytes(file, *bad.content);

    std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::open();
    ASSERT_TRUE(mixer);
    RecordingAudioDevice recorder;
    // The casts give both pointers one type, which the braced list needs.
    for (AudioDevice* device :
         {static_cast<AudioDevice*>(mixer.get()), static_cast<AudioDevice*>(&recorder)}) {
        // A new capture for each device, so the single line is counted per device and must name
        // the file.
        LogCapture log;
        EXPECT_EQ(device->loadClip(file), std::nullopt);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(file.filename().string()));
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, NoClipTest,
                         ::testing::Values(BadFile{"Missing", "gone.ogg", std::nullopt},
                                           BadFile{"Empty", "empty.ogg", std::string()},
                                           BadFile{"Text", "notes.wav",
                                                   std::string("not a sound at all, just words")}),
                         [](const auto& info) { return info.param.label; });

// Audio::device() and the resource lookup, with the process-wide device reset around each test.
class AudioTest : public ::testing::Test {
protected:
    // The old root is saved in the initializer list, which runs before the body sets the new one.
    AudioTest() : previousRoot(Resources::root()) {
        // With no device installed, the next call of Audio::device() has to open one itself.
        Audio::install(nullptr);
        Resources::setRoot(dir.path());
    }
    ~AudioTest() override {
        // Drops whatever device the test left, so the next test does not inherit it.
        Audio::install(nullptr);
        Resources::setRoot(previousRoot);
    }
    RecordingAudioDevice& installRecorder() {
        auto recorder = std::make_unique<RecordingAudioDevice>();
        // Taken before the pointer is moved away. It stays valid only while the device is
        // installed or its returned owner is kept.
        RecordingAudioDevice& ref = *recorder;
        Audio::install(std::move(recorder));
        return ref;
    }

    test::TempDir dir;
    std::filesystem::path previousRoot;
};

TEST_F(AudioTest, OpensTheMixerOnFirstUse) {
    LogCapture log;
    EXPECT_NE(dynamic_cast<MixerAudioDevice*>(&Audio::device()), nullptr);
    EXPECT_EQ(&Audio::device(), &Audio::device()) << "opened once";
    // A normal opening is silent; only the fallback below writes a line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, WithoutAnOutputFallsBackToSilence) {
    test::writeToneWav(dir.path() / "Audio" / "win.wav", 0.2);
    const char* previous = getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string that getenv returned. Afterwards the old
    // pointer serves only to tell whether the variable was set.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        LogCapture log;
        AudioDevice& device = Audio::device();
        EXPECT_NE(dynamic_cast<NullAudioDevice*>(&device), nullptr);
        // The fallback is kept, so the second call neither tries the driver again nor logs again.
        EXPECT_EQ(&Audio::device(), &device);
        EXPECT_EQ(log.lines().size(), 1u) << "one line, once";

        // The file exists, so it is the silent device that gives no clip.
        EXPECT_EQ(Audio::loadClip("Audio/win"), std::nullopt);
        // The silent device loads nothing, so a clip to play on it has to come from another
        // device.
        RecordingAudioDevice elsewhere;
        std::optional<AudioClip> clip = elsewhere.loadClip(dir.path() / "Audio" / "win.wav");
        ASSERT_TRUE(clip);
        device.playEffect(*clip);
        device.playMusic(*clip);
        EXPECT_FALSE(device.isMusicPlaying());
        device.stopMusic();
        EXPECT_EQ(device.music(), std::nullopt);
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // Setting an empty value is not the same as having none, so a variable that was not set
        // before is removed.
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioTest, InstallReturnsTheReplacedDevice) {
    RecordingAudioDevice& recorder = installRecorder();
    EXPECT_EQ(&Audio::device(), &recorder);
    std::unique_ptr<AudioDevice> previous = Audio::install(std::make_unique<NullAudioDevice>());
    // The very same object comes back and the caller now owns it, which also keeps recorder valid
    // until the end of the test.
    EXPECT_EQ(previous.get(), &recorder);
}

TEST_F(AudioTest, LoadsByResourcePathPreferringOgg) {
    RecordingAudioDevice& recorder = installRecorder();
    // Not a playable file, but the recorder accepts it, and the test is only about which extension
    // is chosen.
    test::writeBytes(dir.path() / "Audio" / "both.ogg", "OggS-and-some-pages");
    test::writeToneWav(dir.path() / "Audio" / "both.wav", 0.1);
    test::writeToneWav(dir.path() / "Audio" / "only.wav", 0.1);

    std::optional<AudioClip> both = Audio::loadClip("Audio/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->file().extension(), ".ogg");
    std::optional<AudioClip> only = Audio::loadClip("Audio/only");
    ASSERT_TRUE(only);
    EXPECT_EQ(only->file().extension(), ".wav");
    // One load per clip: the wav beside both.ogg was not loaded as well.
    EXPECT_EQ(recorder.clips(AudioEvent::Kind::Load), (std::vector<std::string>{"both", "only"}));
}

TEST_F(AudioTest, AResourceThatIsNotThereGivesNoClip) {
    RecordingAudioDevice& recorder = installRecorder();
    test::writeToneWav(dir.path() / "outside.wav", 0.1);
    for (const char* path : {"Audio/none", "../outside", ""}) {
        LogCapture log;
        EXPECT_EQ(Audio::loadClip(path), std::nullopt) << path;
        // Each failed lookup writes a single line, even though more than one extension can be
        // tried for a path.
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    // The lookup fails before any device is involved, so no load is recorded.
    EXPECT_TRUE(recorder.events().empty()) << "the device is never asked";
}

}  // namespace
}  // namespace fz
