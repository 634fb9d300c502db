/*
 * Checks how an AudioSource turns play and stop into device activity, using a device that records
 * events in place of real output. The fixture installs that device before each test body and
 * removes it afterwards. Tests write short tone files, load them as clips, drive a source and then
 * compare what the recorder saw. A looping clip is expected to start the single music track, while
 * one-shots and non-looping clips are expected to arrive as effects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "tests/engine/platform/audio/AudioTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<RecordingAudioDevice>();
        // The raw pointer must be taken before the move, which leaves device empty. It is valid
        // only while the recorder stays installed.
        recorder = device.get();
        Audio::install(std::move(device));
    }
    ~AudioSourceTest() override { Audio::install(nullptr); }

    // Events are compared by file stem: clip("tune") writes tune.wav and is recorded as "tune".
    AudioClip clip(const std::string& name) {
        std::filesystem::path file = dir.path() / (name + ".wav");
        test::writeToneWav(file, 0.1);
        return *recorder->loadClip(file);
    }
    AudioSource* source(const std::string& name) {
        return scene().createObject(name)->addComponent<AudioSource>();
    }

    test::TempDir dir;
    RecordingAudioDevice* recorder = nullptr;
};

TEST_F(AudioSourceTest, ALoopingClipIsTheMusicTrack) {
    AudioSource* bg = source("bg");
    bg->setClip(clip("tune"));
    bg->setLoop(true);
    EXPECT_FALSE(bg->isPlaying());
    bg->play();
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(recorder->clips(Kind::MusicStart), std::vector<std::string>{"tune"});
    bg->stop();
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_FALSE(recorder->isMusicPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioSource* fx = source("fx");
    fx->playOneShot(clip("pop"));
    fx->playOneShot(clip("ding"));
    EXPECT_EQ(recorder->clips(Kind::Effect), (std::vector<std::string>{"pop", "ding"}));
    EXPECT_EQ(fx->clip(), std::nullopt);
}

TEST_F(AudioSourceTest, ANonLoopingClipPlaysOnce) {
    AudioSource* fx = source("fx");
    fx->setClip(clip("click"));
    fx->play();
    EXPECT_EQ(recorder->clips(Kind::Effect), std::vector<std::string>{"click"});
    // isPlaying follows the music track, so a source whose clip went out as an effect reads false
    // straight away.
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(recorder->isMusicPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingHappens) {
    AudioSource* empty = source("empty");
    empty->setLoop(true);
    empty->play();
    empty->stop();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(recorder->count(Kind::MusicStart, ""), 0);
    EXPECT_TRUE(recorder->clips(Kind::MusicStart).empty());
}

TEST_F(AudioSourceTest, TheLastLoopingSourceHasTheTrack) {
    AudioSource* first = source("first");
    AudioSource* second = source("second");
    first->setClip(clip("one"));
    second->setClip(clip("two"));
    first->setLoop(true);
    second->setLoop(true);
    first->play();
    second->play();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    // The second play took the track over, so this stop comes from a source that no longer holds
    // it and must leave the other one playing.
    first->stop();
    EXPECT_TRUE(second->isPlaying()) << "a source stops only its own track";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheTrack) {
    AudioSource* bg = source("bg");
    bg->setClip(clip("tune"));
    bg->setLoop(true);
    bg->play();
    bg->setClip(clip("other"));
    EXPECT_FALSE(recorder->isMusicPlaying());
    EXPECT_FALSE(bg->isPlaying());
}

TEST_F(AudioSourceTest, TheTrackStopsWithItsSource) {
    AudioSource* bg = source("bg");
    bg->setClip(clip("tune"));
    bg->setLoop(true);
    bg->play();
    scene().destroy(&bg->gameObject());
    // One frame is run before the check, so the test allows the destruction to take effect at a
    // frame boundary.
    frames(1);
    EXPECT_FALSE(recorder->isMusicPlaying());
}

}  // namespace
}  // namespace fz
