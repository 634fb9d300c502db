#include "tests/game/play/LevelSceneFixture.h"

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "game/core/PrefManager.h"
#include "game/levels/BaseController.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailToTry.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "game/play/UselessClickHint.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogType.h"
#include "tests/engine/platform/audio/AudioTestFiles.h"

namespace fizzle::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The ad settings are shared by the whole process and installAds changes them. The constructor
// keeps a copy here for the destructor to put back; the single slot relies on one fixture living
// at a time.
fz::AdNetworkSettings savedAdSettings;

// Gives a HUD element a 100 by 40 rectangle under its parent. The caller adds the Text or Image
// that it shows.
fz::GameObject* uiObject(fz::Scene& scene, const std::string& name, fz::Transform& parent) {
    fz::GameObject* object = scene.createObject(name, &parent);
    object->addComponent<fz::RectTransform>()->setSizeDelta({100, 40});
    return object;
}

}  // namespace

LevelSceneTest::LevelSceneTest() {
    // Each fixture works on its own copy, so the tone clips written next do not end up in the
    // shared fixtures folder.
    std::filesystem::copy(fixtures() / "game" / "play", resources_.path(),
                          std::filesystem::copy_options::recursive);
    for (const char* clip : {"ballon", "redClick", "bg_gameplay"}) {
        fz::test::writeToneWav(resources_.path() / "Audio" / (std::string(clip) + ".wav"), 0.05);
    }
    fz::Resources::setRoot(resources_.path());

    fz::Preferences::resetGlobal();
    LevelManager::resetForTests();
    LocalizationManager::resetForTests();
    LevelResult::clear();
    // Static members outlive a test, so a value left by an earlier one would otherwise carry over
    // into this level.
    GameController::starCount = 3;
    GameController::showManUnlockTip = nullptr;
    auto device = std::make_unique<fz::RecordingAudioDevice>();
    // The plain pointer is taken before the device is moved into Audio, and the tests read the
    // recorded sounds through it. It must not be used once the destructor has swapped the device
    // out.
    audio = device.get();
    previousAudio_ = fz::Audio::install(std::move(device));

    // The keep-alive object the first scene controller would make from its template.
    keepAlive = scene().createObject("DontDestroy");
    // Surviving a scene load matters for installAds, which hangs the ad wrapper and the house
    // panel on this object.
    scene().setDontDestroyOnLoad(*keepAlive);
    BaseController::dontDestroyInstance = keepAlive;
    savedAdSettings = fz::AdNetworkSettings::current();
}

LevelSceneTest::~LevelSceneTest() {
    // The objects go first, while the audio device, settings and managers they were built with are
    // still in place.
    scene().destroyAll();
    // Registered builders capture this, so they must not stay behind once the fixture is gone.
    fz::SceneManager::clearBuilders();
    fz::AdNetworkSettings::current() = savedAdSettings;
    fz::Audio::install(std::move(previousAudio_));
    GameController::showManUnlockTip = nullptr;
    LevelResult::clear();
    LocalizationManager::resetForTests();
    LevelManager::resetForTests();
    fz::Preferences::resetGlobal();
}

void LevelSceneTest::buildLevel(LevelSetup setup) {
    {
        // The scope holds back awake until the skeleton is complete. Without it a component could
        // awake as soon as it is added, before the fields assigned on the following lines are
        // filled.
        fz::Scene::BuildScope scope(scene());
        buildSkeleton(setup);
    }
    frames(1);
}

void LevelSceneTest::registerLevelScene(const std::string& name, LevelSetup setup) {
    // setup is captured by value because a load can come long after this call has returned. Its
    // content function runs again on each load.
    fz::SceneManager::registerBuilder(name, [this, setup](fz::Scene&) { buildSkeleton(setup); });
}

void LevelSceneTest::buildSkeleton(const LevelSetup& setup) {
    // Counts restarts as well as the first build, so a test can tell that the level was loaded
    // again.
    ++builds;
    fz::Scene& s = scene();
    fz::GameObject* cameraObject = s.createObject("Main Camera");
    cameraObject->setTag(fz::Camera::kMainCameraTag);
    camera = cameraObject->addComponent<fz::Camera>();
    camera->setOrthographicSize(8.0f);

    // Must exist before the hero and the extra content, since buildHero, addBlock and addBody all
    // hang their objects on it.
    sprites = s.createObject("sprites");
    buildHero();

    fz::GameObject* level = s.createObject("Level");
    auto* limit = level->addComponent<TimeLimit>();
    limit->Time1 = setup.time1;
    limit->Time2 = setup.time2;
    limit->Time3 = setup.time3;
    timeLimit = limit;

    fz::GameObject* panel = s.createObject("UselessClickHint");
    // The view's top edge is at 8, so the panel's centre starts one unit above it.
    panel->transform().setPosition({0.0f, 9.0f});
    hintPanel = panel->addComponent<UselessClickHint>();
    fz::GameObject* tapObject = s.createObject("ClickDismiss");
    auto* clickDismiss = tapObject->addComponent<ClickDismiss>();
    clickDismiss->uselessClickHint = hintPanel;
    clickDismiss->particles = {"Prefabs/TapEffect"};
    taps = clickDismiss;

    if (setup.dialogs) {
        fz::GameObject* dialogObject = s.createObject("Dialogs");
        auto* controllerOfDialogs = dialogObject->addComponent<DialogController>();
        // The list is indexed by DialogType, so it is sized for all the types although only three
        // get a template.
        controllerOfDialogs->baseDialogs.resize(kDialogTypeCount);
        controllerOfDialogs->baseDialogs[static_cast<int>(DialogType::win)] = {"Dialogs/Win"};
        controllerOfDialogs->baseDialogs[static_cast<int>(DialogType::lose)] = {"Dialogs/Lose"};
        controllerOfDialogs->baseDialogs[static_cast<int>(DialogType::pause)] = {"Dialogs/Pause"};
        dialogs = controllerOfDialogs;
    } else {
        // Keeps a level without dialogs from holding on to the reference of an earlier build.
        dialogs.reset();
    }

    // Calling an empty std::function throws, and content is empty unless a test sets it.
    if (setup.content) setup.content();

    buildHud();
    // Last, as in the level files: the controller's awake finds the level's detector.
    auto* game = level->addComponent<GameController>();
    game->timeLeft = timeLeft;
    game->progress = progress;
    game->stars = starIcons;
    game->spark = spark;
    game->sparkEnd = sparkEnd;
    game->failTry = failTry;
    controller = game;
}

// Makes a hero with just the parts that the tests pose. lead and leadEnd are children of the head,
// so they follow it when it moves, while link is its sibling and stays where it is put.
void LevelSceneTest::buildHero() {
    fz::Scene& s = scene();
    fz::GameObject* root = s.createObject("Man", &sprites->transform());
    fz::GameObject* headObject = s.createObject("head", &root->transform());
    headObject->setTag(Constants::Tag::Tag_Man);
    headObject->transform().setPosition({0.0f, 3.0f});
    auto* body = headObject->addComponent<fz::Rigidbody2D>();
    body->setGravityScale(0.0f);
    headObject->addComponent<fz::CircleCollider2D>()->setRadius(0.4f);
    fz::GameObject* linkObject = s.createObject("link", &root->transform());
    linkObject->transform().setPosition({0.0f, 2.0f});
    fz::GameObject* lead = s.createObject("lead", &headObject->transform());
    fz::GameObject* leadEnd = s.createObject("leadEnd", &headObject->transform());
    // These are local positions. With the head at (0, 3), leadEnd lies at (0, 2.6), on the rim of
    // the 0.4 circle, and lead at (0, 3.8).
    leadEnd->transform().setLocalPosition({0.0f, -0.4f});
    lead->transform().setLocalPosition({0.0f, 0.8f});

    auto* hero = root->addComponent<Man>();
    hero->head = headObject;
    hero->link = linkObject;
    hero->lead = lead;
    hero->leadEnd = leadEnd;
    man = hero;
    head = headObject;
    link = linkObject;
}

void LevelSceneTest::buildHud() {
    fz::Scene& s = scene();
    fz::GameObject* hud = s.createObject("HUD");
    hud->addComponent<fz::Canvas>();
    timeLeft = uiObject(s, "timeLeft", hud->transform())->addComponent<fz::Text>();
    progress = uiObject(s, "progress", hud->transform())->addComponent<fz::Image>();
    // Keeps the bar from taking touches that are meant for the level.
    progress->setRaycastTarget(false);
    // A restart fills the same vector again. Without this a second build would leave six entries,
    // the first three from the old level.
    starIcons.clear();
    for (int i = 0; i < 3; ++i) {
        starIcons.push_back(s.createObject("star" + std::to_string(i), &hud->transform()));
    }
    // A bar from (-3, 7) (empty) to (3, 7) (full), in world units.
    spark = s.createObject("spark");
    spark->transform().setPosition({3.0f, 7.0f});
    sparkEnd = s.createObject("sparkEnd");
    sparkEnd->transform().setPosition({-3.0f, 7.0f});

    fz::GameObject* overlay = s.createObject("failTry");
    auto* countdown = overlay->addComponent<FailToTry>();
    failTryText = uiObject(s, "digit", overlay->transform())->addComponent<fz::Text>();
    countdown->txt = failTryText;
    overlay->setActive(false);
    failTry = overlay;
}

fz::GameObject* LevelSceneTest::addBlock(const std::string& name, fz::Vec2 centre, fz::Vec2 size,
                                         const std::string& tag) {
    fz::GameObject* block = scene().createObject(name, &sprites->transform());
    block->setTag(tag);
    block->transform().setPosition(centre);
    block->addComponent<fz::BoxCollider2D>()->setSize(size);
    return block;
}

// Makes a weightless ball of radius 0.3, which rests where it is put until something pushes it.
fz::Rigidbody2D* LevelSceneTest::addBody(const std::string& name, fz::Vec2 centre) {
    fz::GameObject* object = scene().createObject(name, &sprites->transform());
    object->transform().setPosition(centre);
    auto* body = object->addComponent<fz::Rigidbody2D>();
    body->setGravityScale(0.0f);
    object->addComponent<fz::CircleCollider2D>()->setRadius(0.3f);
    return body;
}

AdAssistant& LevelSceneTest::installAds() {
    fz::AdNetworkSettings& settings = fz::AdNetworkSettings::current();
    settings.lockstep = true;
    settings.fillRate = 0.0f;
    settings.loadDelaySeconds = 1.0e6f;       // no network ad ever answers
    PrefManager::setPrivacyPolicyAccepted();  // ads start only after consent

    fz::GameObject* panelObject =
        scene().createObject("HouseInterstitial", &keepAlive->transform());
    auto* panel = panelObject->addComponent<MyInterstitialAdUI>();
    panelObject->setActive(false);
    housePanel = panel;

    auto* wrapper = keepAlive->addComponent<AdAssistant>();
    wrapper->myInterstitialAdUi = panel;
    MyAd ad;
    ad.title = "Another game";
    wrapper->myAds.push_back(ad);
    ads = wrapper;
    return *wrapper;
}

bool LevelSceneTest::houseAdShowing() const {
    // housePanel is empty until installAds has run; the check on it makes the answer false in that
    // case.
    return housePanel && housePanel->gameObject().activeSelf();
}

void LevelSceneTest::closeHouseAd() {
    if (housePanel) housePanel->Close();
}

void LevelSceneTest::tapWorld(fz::Vec2 world) {
    // Taps are injected in screen coordinates, so the point goes through the current level's
    // camera. The frame that follows lets the level react before the test goes on.
    fz::Input::injectTap(camera->worldToScreen(world));
    frames(1);
}

void LevelSceneTest::runSeconds(float seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. Taking off 0.001 first absorbs
    // float error, so a quotient of 30.0001 for half a second still gives 30 and not 31.
    frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

void LevelSceneTest::placeHero(fz::Vec2 headAt, fz::Vec2 linkAt) {
    // The head is moved through its body because physics drives it; the link has no body and moves
    // by its transform.
    head->getComponent<fz::Rigidbody2D>()->setPosition(headAt);
    link->transform().setPosition(linkAt);
}

void LevelSceneTest::setHeadMotion(fz::Vec2 velocity, float angularVelocity) {
    auto* body = head->getComponent<fz::Rigidbody2D>();
    body->setVelocity(velocity);
    // The angular velocity defaults to 0, so a call that gives only a velocity also stops any
    // spin.
    body->setAngularVelocity(angularVelocity);
}

}  // namespace fizzle::test
