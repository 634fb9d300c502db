#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/audio/AudioDevice.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "game/play/Constants.h"
#include "tests/support/EngineFixture.h"

namespace fz {
class Camera;
class Image;
class Rigidbody2D;
class Text;
}  // namespace fz

namespace fizzle {
class AdAssistant;
class ClickDismiss;
class DialogController;
class FailToTry;
class GameController;
class Man;
class MyInterstitialAdUI;
class TimeLimit;
class UselessClickHint;
}  // namespace fizzle

namespace fizzle::test {

// What a level scene of the tests holds beyond the skeleton.
struct LevelSetup {
    float time1 = 10.0f;
    float time2 = 10.0f;
    float time3 = 7.0f;  // 10 after the bonus: a 30 s clock
    bool dialogs = true;
    // Runs inside the level's build scope, after the skeleton, before anything awakes.
    std::function<void()> content;
};

// Headless level scenes built in code, with the skeleton every level has: the main camera
// (half-height 8 on the 720x1280 reference screen, so the view is x in (-4.5, 4.5), y in
// (-8, 8)), a "sprites" root holding a hero named "Man", a GameController with its HUD
// (time text, bar, three stars, spark, the FailToTry overlay), a TimeLimit, a ClickDismiss
// with its UselessClickHint, and a DialogController whose win, lose and pause templates are
// plain dialogs.
//
// The hero is a real Man whose head is a weightless dynamic ball at (0, 3) (so it stays
// still until a test moves it) and whose link is a plain part at (0, 2). Resources come from
// a private copy of tests/fixtures/game/play (catalog: fall_1..3, seesaw_7, seesaw_9), with
// the tap sounds; sounds go to a recording device. A keep-alive object survives reloads and
// carries the ad wrapper when a test asks for one.
class LevelSceneTest : public fz::test::EngineTest {
protected:
    LevelSceneTest();
    ~LevelSceneTest() override;

    // Builds the level into the current scene and runs one frame (awake and start).
    void buildLevel(LevelSetup setup = {});
    // Makes the level loadable under a catalog scene name (restarts load it again).
    void registerLevelScene(const std::string& name, LevelSetup setup = {});

    // A box in the level content; static unless a body type is given.
    fz::GameObject* addBlock(const std::string& name, fz::Vec2 centre, fz::Vec2 size,
                             const std::string& tag = Constants::Tag::Tag_Clickable);
    fz::Rigidbody2D* addBody(const std::string& name, fz::Vec2 centre);

    // The ad wrapper on the keep-alive object, with no network ad ever loaded, so every
    // interstitial is the house one: it stays up until housePanel is closed.
    AdAssistant& installAds();
    bool houseAdShowing() const;
    void closeHouseAd();

    // A touch that begins (and ends a frame later) at a world point; runs its frame.
    void tapWorld(fz::Vec2 world);
    void runSeconds(float seconds);

    // The hero's pose for the detectors: head (its body) and link.
    void placeHero(fz::Vec2 head, fz::Vec2 link);
    void setHeadMotion(fz::Vec2 velocity, float angularVelocity = 0.0f);

    // The live level's parts (reset by every build).
    fz::Ref<GameController> controller;
    fz::Ref<TimeLimit> timeLimit;
    fz::Ref<ClickDismiss> taps;
    fz::Ref<UselessClickHint> hintPanel;
    fz::Ref<DialogController> dialogs;
    fz::Ref<Man> man;
    fz::Ref<fz::GameObject> sprites;
    fz::Ref<fz::GameObject> head;
    fz::Ref<fz::GameObject> link;
    fz::Ref<fz::Text> timeLeft;
    fz::Ref<fz::Image> progress;
    std::vector<fz::Ref<fz::GameObject>> starIcons;
    fz::Ref<fz::GameObject> spark;
    fz::Ref<fz::GameObject> sparkEnd;
    fz::Ref<fz::GameObject> failTry;
    fz::Ref<fz::Text> failTryText;
    fz::Ref<fz::Camera> camera;

    fz::Ref<fz::GameObject> keepAlive;
    fz::Ref<AdAssistant> ads;
    fz::Ref<MyInterstitialAdUI> housePanel;
    fz::RecordingAudioDevice* audio = nullptr;
    int builds = 0;

private:
    void buildSkeleton(const LevelSetup& setup);
    void buildHero();
    void buildHud();

    fz::test::TempDir resources_;
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

}  // namespace fizzle::test
