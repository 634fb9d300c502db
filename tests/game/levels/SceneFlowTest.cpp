#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PrefManager.h"
#include "game/levels/BaseController.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/levels/ButtonSound.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

// Headless scene changes with the shipped keep-alive template and cover. The scenes are
// built in code: each holds a scene controller, as every screen and level does.
class SceneFlowTest : public fz::test::EngineTest {
protected:
    SceneFlowTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        // Ownership of the device moves to fz::Audio on the next line, so a plain pointer is kept
        // for the checks. It is valid only while that device stays installed.
        audio = device.get();
        // The device that was installed before is kept, so the destructor can put it back for the
        // tests that follow.
        previousAudio_ = fz::Audio::install(std::move(device));
        for (std::string name : {"Home", "Section", "Other", "fall_1", "fall_2", "fall_3"}) {
            addScene(name);
        }
    }
    ~SceneFlowTest() override {
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
        LevelManager::showStarUnlockTip = false;
        ButtonGoToScene::backKeyWentDown = &fz::Input::backKeyDown;
        // A test may install a lambda here that refers to its own local variable. Left in place,
        // it would outlive that variable.
        ButtonGoToScene::isDialogShowing = nullptr;
        destroyEngineFirst();
        fz::Audio::install(std::move(previousAudio_));
    }
    // The scene objects (and the sound manager's sources) go before the device they use.
    void destroyEngineFirst() { scene().destroyAll(); }

    // The builder runs later, when the scene loads, so it holds its own copies of the name and the
    // flag. Each scene names the same keep-alive template because any of them may be the first to
    // load; only the first controller makes the object, and later ones find it.
    void addScene(const std::string& name, bool enableSound = true) {
        fz::SceneManager::registerBuilder(name, [name, enableSound](fz::Scene& s) {
            auto* controller = s.createObject(name + "Controller")->addComponent<BaseController>();
            controller->dontDestroyTemplate.path = "Prefabs/DontDestroy";
            controller->enableSound = enableSound;
        });
    }
    std::string active() { return engine().sceneManager().activeSceneName(); }
    // Usable only after start, or after another controller has run, since the instance does not
    // exist before that.
    SceneAnimCoverManager& cover() { return *SceneAnimCoverManager::Instance; }
    fz::Animator& coverAnim() { return *cover().coverAnim; }
    // More than a cover and an uncover take.
    void settle() { frames(60); }
    // Loads the first scene directly, without the cover, because the cover only comes into being
    // with that scene's controller. The listener is added afterwards, so loads lists just the
    // scene changes a test makes itself.
    void start(const std::string& scene = "Home") {
        ASSERT_TRUE(engine().sceneManager().loadNow(scene));
        ASSERT_TRUE(SceneAnimCoverManager::Instance) << "the keep-alive template holds the cover";
        loads.clear();
        engine().sceneManager().addLoadedListener(
            [this](const std::string& name) { loads.push_back(name); });
    }

    fz::RecordingAudioDevice* audio = nullptr;
    std::vector<std::string> loads;

private:
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

// What a level sees at its timers: made while the scene loads, in its start, and a tween's
// end, each with the physics steps run and the level clock then.
struct Moment {
    int physicsSteps = 0;
    double clock = 0.0;
    bool operator==(const Moment&) const = default;
};
void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.physicsSteps << " steps at " << m.clock << " s";
}
struct PlayRecord {
    Moment atLoad, atStart, tweenEnd;
};

class StepProbe : public fz::Behaviour {
public:
    static inline PlayRecord record;
    void awake() override { at(0.5f, record.atLoad); }
    void start() override {
        at(0.5f, record.atStart);
        fz::Tween::fromTo(0.0f, 1.0f, 0.5f, [](float) {})
            .useScaledTime()
            .target(this)
            .onComplete([this] { record.tweenEnd = now(); });
    }
    void fixedUpdate() override { ++steps_; }

private:
    void at(float seconds, Moment& slot) {
        fz::Timer::delay(seconds, [this, &slot] { slot = now(); }, {.owner = this});
    }
    Moment now() const { return {steps_, fz::Time::timeSinceLevelLoad()}; }
    int steps_ = 0;
};

TEST_F(SceneFlowTest, TheFirstControllerMakesTheKeepAliveObjectOnce) {
    start();
    fz::Ref<fz::GameObject> keepAlive = BaseController::dontDestroyInstance;
    ASSERT_TRUE(keepAlive);
    EXPECT_TRUE(keepAlive->dontDestroyOnLoad());
    // The references to the object and its cover are taken before the change, so the checks
    // afterwards compare identity and not mere presence.
    fz::Ref<SceneAnimCoverManager> firstCover = SceneAnimCoverManager::Instance;

    cover().loadScene("Other");
    settle();
    EXPECT_EQ(active(), "Other");
    EXPECT_EQ(BaseController::dontDestroyInstance, keepAlive) << "found, not made again";
    EXPECT_EQ(SceneAnimCoverManager::Instance, firstCover);
    EXPECT_EQ(scene().findObjectsOfType<SceneAnimCoverManager>().size(), 1u);
}

TEST_F(SceneFlowTest, ASceneChangeCoversLoadsAndUncovers) {
    start();
    cover().loadScene("Other");
    // The flag is set by the request itself, before any frame runs. That is what lets a second
    // request in the same frame be turned away.
    EXPECT_TRUE(cover().isAnimating);
    EXPECT_EQ(cover().sceneName, "Other");
    frames(5);
    EXPECT_EQ(coverAnim().currentStateName(), "Cover");
    EXPECT_EQ(active(), "Home") << "nothing loads before the screen is covered";
    settle();
    EXPECT_EQ(loads, (std::vector<std::string>{"Other"}));
    EXPECT_FALSE(cover().isAnimating);
    EXPECT_EQ(coverAnim().currentStateName(), "Open");
    EXPECT_FLOAT_EQ(coverAnim().channel("alpha", -1), 0.0f);
}

TEST_F(SceneFlowTest, TheCoverShowsAndTakesTapsOnlyWhileItCovers) {
    start();
    auto* shade = cover().getComponent<fz::CanvasGroup>();
    ASSERT_NE(shade, nullptr);
    frames(1);
    EXPECT_FLOAT_EQ(shade->alpha, 0.0f);
    fz::Input::injectTap({360, 640});
    frames(1);
    EXPECT_FALSE(fz::EventSystem::isPointerOverUI()) << "an open cover lets taps through";
    cover().loadScene("Other");
    frames(10);
    EXPECT_GT(shade->alpha, 0.0f);
    // The finger goes down and stays down, so the question is asked during a touch while the cover
    // is closing. It is lifted before settling, so no touch is left over for the opened cover.
    fz::Input::injectPointer(fz::TouchPhase::Began, {360, 640});
    frames(1);
    EXPECT_TRUE(fz::EventSystem::isPointerOverUI()) << "a covering cover swallows taps";
    fz::Input::injectPointer(fz::TouchPhase::Ended, {360, 640});
    settle();
    EXPECT_FLOAT_EQ(shade->alpha, 0.0f);
    EXPECT_FALSE(shade->blocksRaycasts);
}

// Game time stands still from the moment the cover starts to close until it has lifted: the
// scene left does not play on under it, and the new one starts when it can be seen.
TEST_F(SceneFlowTest, GameTimeStandsStillWhileTheCoverIsOnScreen) {
    start();
    frames(2);
    double before = fz::Time::time();
    cover().loadScene("Other");
    frames(1);
    EXPECT_TRUE(fz::Time::held());
    while (active() != "Other") frames(1);
    EXPECT_DOUBLE_EQ(fz::Time::time(), before) << "covered: the old scene stood still";
    auto* shade = cover().getComponent<fz::CanvasGroup>();
    while (shade->alpha > 0.0f) {
        EXPECT_DOUBLE_EQ(fz::Time::timeSinceLevelLoad(), 0.0) << "lifting: the new one waits";
        frames(1);
    }
    frames(2);
    EXPECT_FALSE(fz::Time::held());
    EXPECT_GT(fz::Time::timeSinceLevelLoad(), 0.0);
}

// A level reached behind the cover plays exactly as one the game starts on: its timers and
// tweens, whether made while it loads or on its start, keep in step with its physics.
TEST_F(SceneFlowTest, ALevelBehindTheCoverPlaysAsOneThatStartsUncovered) {
    fz::SceneManager::registerBuilder("Level", [](fz::Scene& s) {
        auto* controller = s.createObject("Controller")->addComponent<BaseController>();
        controller->dontDestroyTemplate.path = "Prefabs/DontDestroy";
        s.createObject("probe")->addComponent<StepProbe>();
    });
    auto play = [this](auto enter) {
        StepProbe::record = {};
        enter();
        settle();
        frames(60);
        return StepProbe::record;
    };
    PlayRecord direct = play([this] { start("Level"); });
    PlayRecord covered = play([this] { cover().loadScene("Level"); });
    EXPECT_GT(direct.atStart.physicsSteps, 20);
    EXPECT_EQ(covered.atLoad, direct.atLoad);
    EXPECT_EQ(covered.atStart, direct.atStart);
    EXPECT_EQ(covered.tweenEnd, direct.tweenEnd);
}

TEST_F(SceneFlowTest, TappingNextTwiceLoadsTheNextLevelOnce) {
    start("fall_1");
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 0;
    LevelManager::playNext();
    frames(2);
    // Two frames later the cover is still closing. The call must be dropped before it touches
    // levelIndex; otherwise the index would reach 2 while fall_2, the level at index 1, is being
    // loaded.
    LevelManager::playNext();
    settle();
    EXPECT_EQ(loads, (std::vector<std::string>{"fall_2"}));
    EXPECT_EQ(LevelManager::levelIndex, 1) << "the dropped tap leaves the level state alone";
    EXPECT_EQ(LevelManager::lastSceneName, "fall_2");

    // The cover itself drops a second request, whoever makes it.
    cover().loadScene("fall_3");
    cover().loadScene("Home");
    settle();
    EXPECT_EQ(loads, (std::vector<std::string>{"fall_2", "fall_3"}));
}

TEST_F(SceneFlowTest, ASceneChangeWhilePausedCompletesAndStartsUnpaused) {
    start();
    fz::Time::timeScale = 0.0f;  // a dialog holds the game still
    cover().loadScene("Other");
    // With a time scale of zero an animation on game time would stand still, and the cover would
    // never close. The scale must return to 1 by the time the new scene runs, or that scene would
    // start frozen.
    frames(10);
    EXPECT_EQ(coverAnim().currentStateName(), "Cover");
    EXPECT_GT(coverAnim().normalizedTime(), 0.0f) << "the cover runs on real time";
    EXPECT_EQ(fz::Time::timeScale, 0.0f) << "paused until the screen is covered";
    settle();
    EXPECT_EQ(active(), "Other");
    EXPECT_EQ(fz::Time::timeScale, 1.0f);
    EXPECT_FALSE(cover().isAnimating);
}

TEST_F(SceneFlowTest, ActionsBeforeLoadRunOnceWhenCoveredAndBeforeTheLoad) {
    start();
    std::vector<std::string> seenIn;
    // The first action records the active scene. Seeing Home there proves that it runs while the
    // old scene is still loaded. The second entry shows that actions run in the order they were
    // added.
    cover().actionBeforeLoadScene.push_back([&] {
        seenIn.push_back(active());
        EXPECT_EQ(coverAnim().channel("alpha"), 1.0f) << "the screen is covered";
    });
    cover().actionBeforeLoadScene.push_back([&] { seenIn.push_back("second"); });
    cover().loadScene("Other");
    settle();
    EXPECT_EQ(seenIn, (std::vector<std::string>{"Home", "second"}));

    cover().loadScene("Home");
    settle();
    EXPECT_EQ(active(), "Home");
    EXPECT_EQ(seenIn.size(), 2u) << "cleared after its scene change";
}

// The cover opens only for the scene it asked for. Here another request takes the place of fall_1,
// so Other is the one scene that loads, and the cover stays in its Covered state with isAnimating
// still set.
TEST_F(SceneFlowTest, AnotherSceneLoadingLeavesTheCoverClosed) {
    start();
    // Someone loads past the cover right when it asks for its own scene.
    coverAnim().addEventListener("onFadeOutEnd", [] { fz::SceneManager::loadScene("Other"); });
    cover().loadScene("fall_1");
    settle();
    EXPECT_EQ(loads, (std::vector<std::string>{"Other"}));
    EXPECT_TRUE(cover().isAnimating);
    EXPECT_EQ(coverAnim().currentStateName(), "Covered");
}

TEST_F(SceneFlowTest, AMissingSceneOpensTheCoverOnTheCurrentScene) {
    start();
    fz::LogCapture log;
    cover().loadScene("Nowhere");
    // The cover has already closed when the load fails. It has to open again and clear
    // isAnimating, or the game would stay hidden and each later request would be dropped.
    settle();
    EXPECT_TRUE(log.contains("'Nowhere'"));
    EXPECT_EQ(active(), "Home");
    EXPECT_FALSE(cover().isAnimating);
    EXPECT_EQ(coverAnim().currentStateName(), "Open");
    cover().loadScene("Other");
    settle();
    EXPECT_EQ(active(), "Other") << "later changes still work";
}

TEST_F(SceneFlowTest, TheCoverInstanceGoesWithItsObject) {
    start();
    scene().destroy(BaseController::dontDestroyInstance.get());
    // The frame lets the destruction take effect. Both statics must then read as empty and not
    // point at the dead object.
    frames(1);
    EXPECT_FALSE(SceneAnimCoverManager::Instance);
    EXPECT_FALSE(BaseController::dontDestroyInstance);
    // Without a cover a request loads straight away; the next controller makes a new one.
    fz::LogCapture log;
    // The indices are at their start values, so this asks for section 0, level 0, which is fall_1.
    // Its controller finds no keep-alive object and creates a new one together with a cover.
    LevelManager::playGame();
    frames(1);
    EXPECT_EQ(active(), "fall_1");
    EXPECT_TRUE(log.contains("no scene cover"));
    EXPECT_TRUE(SceneAnimCoverManager::Instance);
}

TEST_F(SceneFlowTest, ControllersSetTheMusicFromThePlayersChoice) {
    start();
    EXPECT_EQ(audio->clips(Kind::MusicStart), (std::vector<std::string>{"bg_gameplay"}));
    EXPECT_TRUE(audio->isMusicPlaying());

    // Changing the preference does not stop the music by itself in this test; the check follows a
    // scene change, where the next controller applies the choice.
    PrefManager::setBgMusiceEnable(false);
    cover().loadScene("Other");
    settle();
    EXPECT_FALSE(audio->isMusicPlaying());

    addScene("Quiet", false);
    // The preference is on again, but the music stays off through the Quiet scene because its
    // controller was built with sound disabled. The next ordinary scene starts it.
    PrefManager::setBgMusiceEnable(true);
    cover().loadScene("Quiet");
    settle();
    EXPECT_EQ(active(), "Quiet");
    EXPECT_FALSE(audio->isMusicPlaying()) << "a scene without sound leaves the music alone";

    cover().loadScene("Home");
    settle();
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(SceneFlowTest, ButtonGoToSceneLoadsItsSceneOnClickOrBackKey) {
    start();
    auto* button = scene().createObject("back")->addComponent<ButtonGoToScene>();
    button->scene = "Section";
    button->click();
    settle();
    EXPECT_EQ(active(), "Section");

    // The first button went away with the Home scene, so a second one is created in Section. The
    // three back key presses then differ in one condition each: not accepted, accepted behind an
    // open dialog, and accepted with no dialog.
    auto* back = scene().createObject("back")->addComponent<ButtonGoToScene>();
    back->scene = "Home";
    fz::Input::injectBackKey();
    settle();
    EXPECT_EQ(active(), "Section") << "the back key only counts when accepted";

    back->acceptKeyBack = true;
    bool dialogOpen = true;
    // The variable is captured by reference, so setting it to false below closes the dialog
    // without installing a new hook.
    ButtonGoToScene::isDialogShowing = [&] { return dialogOpen; };
    fz::Input::injectBackKey();
    settle();
    EXPECT_EQ(active(), "Section") << "an open dialog handles the back key";

    dialogOpen = false;
    fz::Input::injectBackKey();
    settle();
    EXPECT_EQ(active(), "Home");
}

TEST_F(SceneFlowTest, AButtonSoundClicksOnlyWhileSoundIsOn) {
    start();
    fz::GameObject* object = scene().createObject("clicker");
    auto* button = object->addComponent<fz::Button>();
    object->addComponent<ButtonSound>();
    frames(1);
    button->click();
    // The setting is looked up at the click and not when the sound was attached, so the second
    // click stays silent and the count remains 1.
    PrefManager::setSoundEnable(false);
    button->click();
    EXPECT_EQ(audio->count(Kind::Effect, "button"), 1);
}

TEST_F(SceneFlowTest, TheButtonOnItsObjectClicksAButtonBase) {
    start();
    fz::GameObject* gone = scene().createObject("gone");
    auto* goneButton = gone->addComponent<fz::Button>();
    gone->addComponent<ButtonGoToScene>()->scene = "Other";
    fz::GameObject* kept = scene().createObject("toSection");
    auto* button = kept->addComponent<fz::Button>();
    kept->addComponent<ButtonGoToScene>()->scene = "Section";
    frames(1);  // start binds the clicks

    // Only the behaviour is destroyed; its object and the button on it live on. The click handler
    // must be removed with the behaviour, or the button would call into a destroyed component.
    scene().destroy(gone->getComponent<ButtonGoToScene>());
    frames(1);
    goneButton->click();
    EXPECT_TRUE(goneButton->onClick.empty()) << "unbound when the behaviour goes";
    EXPECT_FALSE(cover().isAnimating);

    button->click();
    settle();
    EXPECT_EQ(active(), "Section");
}

}  // namespace
}  // namespace fizzle
