/*
 * Builds the small physics level that the hint tests play and drives it with injected touches and
 * fixed frames. The constructor copies the hint fixtures into a temporary folder, points resources
 * and recordings there, and registers a builder for the scene names; load() picks the level and
 * has the scene manager run build(), which refills the refs the tests read. The tap and drag
 * helpers convert world points through the camera that build() made, so a scene must be loaded
 * first. Hint flags, level state and preferences are global, so constructor and destructor both
 * reset them.
 */
#include "tests/game/hints/HintLevel.h"

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "game/play/drag/ClickAndMove.h"
#include "game/play/drag/MoveTrail.h"

namespace fizzle::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The level's goal: tells the test when the ball reaches it.
class BallCatcher : public fz::Behaviour {
public:
    std::function<void()> onBall;
    void onTriggerEnter(fz::Collider2D& other) override {
        // The match is by object name, so the level's ball must be called "ball"; anything else
        // that enters the trigger is ignored. Calling an empty std::function would throw, hence
        // the second check.
        if (other.gameObject().name() == "ball" && onBall) onBall();
    }
};

fz::GameObject* box(fz::Scene& scene, const std::string& name, fz::Transform* parent,
                    fz::Vec2 centre, fz::Vec2 size, bool clickable = true) {
    fz::GameObject* object = scene.createObject(name, parent);
    if (clickable) object->setTag(Constants::Tag::Tag_Clickable);
    object->transform().setPosition(centre);
    object->addComponent<fz::BoxCollider2D>()->setSize(size);
    return object;
}

void resetHintFlags() {
    HintHelper::reloadFromHintClick = false;
    HintHelper::openEdit = false;
    HintHelper::recordingEnabled = false;
    HintHelper::autoplay = false;
}

}  // namespace

HintLevelTest::HintLevelTest() {
    // Tests overwrite and delete hint files, so they work on a copy of the fixtures.
    std::filesystem::copy(fixtures() / "game" / "hints", root(),
                          std::filesystem::copy_options::recursive);
    fz::Resources::setRoot(root());
    HintHelper::setRecordRoot(root());
    fz::Preferences::resetGlobal();
    LevelManager::resetForTests();
    resetHintFlags();
    fz::ComponentRegistry::global().add<TestBalloonGenerator>("GenBalloon");
    for (const char* scene : {"box_1", "box_2", "box_3"}) registerScene(scene);
}

void HintLevelTest::registerScene(const std::string& scene) {
    // The lambda holds this fixture's pointer, so every fixture registers the names anew. The
    // scene argument goes unused because build() reaches the scene through scene().
    fz::SceneManager::registerBuilder(scene, [this](fz::Scene&) { build(); });
}

HintLevelTest::~HintLevelTest() {
    // The objects go while the fixture is still alive, because the water's onBall callback writes
    // to its won member.
    scene().destroyAll();
    resetHintFlags();
    // The record root is static and would otherwise keep naming this test's temporary folder.
    HintHelper::setRecordRoot(FIZZLE_ASSET_DIR);
    LevelManager::resetForTests();
    fz::Preferences::resetGlobal();
}

void HintLevelTest::load(const std::string& sceneName, bool hintMode) {
    // Takes the number after the first underscore and makes it zero-based: "box_3" gives 3, then
    // index 2. A name without a number there makes std::stoi throw.
    LevelManager::levelIndex = std::stoi(sceneName.substr(sceneName.find('_') + 1)) - 1;
    HintHelper::reloadFromHintClick = hintMode;
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
    ASSERT_TRUE(engine().sceneManager().loadNow(sceneName));
    frames(1);
}

void HintLevelTest::writeHint(const std::string& sceneName, const std::string& text) {
    auto file = root() / "Hints" / "Release" / "box" / (sceneName + ".json");
    ASSERT_TRUE(fz::files::createDirectories(file.parent_path()));
    ASSERT_TRUE(fz::files::writeAllText(file, text));
}

void HintLevelTest::build() {
    // A test may load the level twice, and a win in the first run must not count for the second.
    won = false;
    fz::Scene& s = scene();
    fz::GameObject* cameraObject = s.createObject("Main Camera");
    cameraObject->setTag(fz::Camera::kMainCameraTag);
    camera = cameraObject->addComponent<fz::Camera>();
    camera->setOrthographicSize(8.0f);

    // Creation order under this node decides the indices used in hint files and tests. A new
    // clickable added before "decoy" would shift them all by one.
    fz::GameObject* sprites = s.createObject("sprites");
    fz::Transform* content = &sprites->transform();
    fz::GameObject* man = box(s, "Man", content, {3.0f, -2.0f}, {0.5f, 0.5f});
    box(s, "hat", &man->transform(), {3.0f, -1.5f}, {0.3f, 0.3f});
    box(s, "decoy", content, {-3.0f, 5.0f}, {1.0f, 1.0f});
    box(s, "upper", content, {0.0f, 2.0f}, {3.0f, 0.4f});
    fz::GameObject* shelf = s.createObject("shelf", content);
    box(s, "lower", &shelf->transform(), {0.0f, -2.0f}, {3.0f, 0.4f});
    box(s, "late", content, {3.0f, 5.0f}, {1.0f, 1.0f})->setActive(false);

    fz::GameObject* ball = s.createObject("ball", content);
    // The ball starts exactly at rest: its lowest point is 2.6 - 0.4 = 2.2, and the top of "upper"
    // is 2 + 0.4 / 2 = 2.2.
    ball->transform().setPosition({0.0f, 2.6f});
    ball->addComponent<fz::Rigidbody2D>();
    ball->addComponent<fz::CircleCollider2D>()->setRadius(0.4f);

    fz::GameObject* water = box(s, "Water", content, {0.0f, -6.0f}, {8.0f, 1.0f}, false);
    water->getComponent<fz::BoxCollider2D>()->setIsTrigger(true);
    water->addComponent<BallCatcher>()->onBall = [this] { won = true; };
    box(s, "splash", &water->transform(), {0.0f, -6.0f}, {0.5f, 0.5f});

    fz::GameObject* generator = s.createObject("generator", content);
    generator->transform().setPosition({-3.0f, -2.0f});
    generator->addComponent<TestBalloonGenerator>();

    // Made without the clickable tag because the next line gives it the movable one.
    fz::GameObject* slider = box(s, "slider", content, {-3.0f, 0.0f}, {1.0f, 0.4f}, false);
    slider->setTag(Constants::Tag::Tag_Clickable_movable);
    auto* trail = slider->addComponent<MoveTrail>();
    trail->start = box(s, "trackStart", content, {-3.0f, 0.0f}, {0.1f, 0.1f}, false);
    trail->end = box(s, "trackEnd", content, {-1.0f, 0.0f}, {0.1f, 0.1f}, false);
    // The track ends are only markers. "trackStart" lies right on the slider's centre, so an
    // enabled collider there could take the press meant for the slider.
    for (fz::GameObject* end : {trail->start.get(), trail->end.get()})
        end->getComponent<fz::BoxCollider2D>()->setEnabled(false);

    taps = s.createObject("ClickDismiss")->addComponent<ClickDismiss>();
    s.createObject("ClickAndMove")->addComponent<ClickAndMove>();

    fz::GameObject* hintObject = s.createObject("Hints");
    hand = s.createObject("hand", &hintObject->transform());
    mask = s.createObject("mask", &hintObject->transform());
    auto* helper = hintObject->addComponent<HintHelper>();
    // Hand and mask are set before load() runs the first frame, in which the helper already needs
    // them.
    helper->hintHand = hand;
    helper->hintMask = mask;
    hints = helper;
}

fz::GameObject* HintLevelTest::object(const std::string& name) const {
    // Depth first, parent before children, so the first match in tree order wins. It is a
    // std::function because the lambda has to call itself.
    std::function<fz::GameObject*(fz::GameObject&)> search = [&](fz::GameObject& node) {
        if (node.name() == name) return &node;
        for (fz::Transform* child : node.transform().children()) {
            if (fz::GameObject* found = search(child->gameObject())) return found;
        }
        return static_cast<fz::GameObject*>(nullptr);
    };
    for (fz::GameObject* root : const_cast<HintLevelTest*>(this)->scene().roots()) {
        // A root being destroyed can still be listed; skipping it keeps a name from resolving to
        // an object about to vanish.
        if (root->isDestroying()) continue;
        if (fz::GameObject* found = search(*root)) return found;
    }
    return nullptr;
}

bool HintLevelTest::active(const std::string& name) const {
    fz::GameObject* o = object(name);
    // A missing object counts as inactive, so a mistyped name also gives false.
    return o && o->activeInHierarchy();
}

void HintLevelTest::tapWorld(fz::Vec2 world) {
    fz::Input::injectTap(camera->worldToScreen(world));
    frames(1);
    // Read between the two frames: the press was handled in the first, and after the second the
    // time would be one frame late.
    lastTapTime = static_cast<float>(fz::Time::timeSinceLevelLoad());
    // The release, so that the next tap is a new press.
    frames(1);
}

void HintLevelTest::dragWorld(fz::Vec2 from, fz::Vec2 to) {
    fz::Input::injectPointer(fz::TouchPhase::Began, camera->worldToScreen(from));
    frames(1);
    lastTapTime = static_cast<float>(fz::Time::timeSinceLevelLoad());
    fz::Input::injectPointer(fz::TouchPhase::Moved, camera->worldToScreen(to));
    frames(1);
    fz::Input::injectPointer(fz::TouchPhase::Ended, camera->worldToScreen(to));
    frames(1);
}

void HintLevelTest::tap(const std::string& name) {
    fz::GameObject* target = object(name);
    ASSERT_NE(target, nullptr) << name;
    tapWorld(target->transform().position());
}

void HintLevelTest::runUntil(double seconds) {
    // Game time stands still while a step waits, so the loop needs the cap to end; 10000 frames
    // are about 167 seconds. The 1e-6 keeps a sum that rounds just below the target from costing
    // an extra frame.
    for (int guard = 0; guard < 10000 && fz::Time::timeSinceLevelLoad() + 1e-6 < seconds; ++guard) {
        engine().step(kFrame);
    }
}

fz::GameObject* HintLevelTest::makeBalloon(fz::Vec2 at) {
    // The balloon becomes a scene root outside "sprites", so it has no place among the counted
    // clickables.
    return box(scene(), "balloon", nullptr, at, {0.8f, 0.8f});
}

bool HintLevelTest::frozen() const {
    return fz::Time::timeScale == 0.0f;
}

}  // namespace fizzle::test
