/*
 * Loads scenes from data files and from code and checks the objects that result, the references
 * between them and the moment at which a load takes effect. TestWidget is registered with the
 * component registry so that the loader can fill its fields, and it records in awake what its
 * target looked like then. loadNow switches scenes inside the call and returns whether it worked,
 * while the static loadScene only queues a load for the end of the frame. Templates go through the
 * same kind of building, either inside a scene or through instantiate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// A component with one field of each kind the loader reads.
class TestWidget : public Behaviour {
public:
    float speed = 0;
    std::string label;
    Color tint;
    std::vector<Vec2> points;
    Ref<TestWidget> target;
    // What awake saw: references are resolved before any awake runs.
    std::string targetLabelAtAwake;
    void awake() override {
        // An unset or unresolved target is allowed and leaves the recorded label empty.
        if (target) targetLabelAtAwake = target->label;
    }
};

// Runs for every test, since the fixture constructor calls it, although the registry is global;
// registering the same type again must therefore be harmless to the tests that follow.
void registerTestWidget() {
    ComponentRegistry::global()
        .add<TestWidget>("TestWidget")
        .field("speed", &TestWidget::speed)
        .field("label", &TestWidget::label)
        .field("tint", &TestWidget::tint)
        .field("points", &TestWidget::points)
        .field("target", &TestWidget::target);
}

class SceneLoadingTest : public test::EngineTest {
protected:
    SceneLoadingTest() { registerTestWidget(); }
};

TEST_F(SceneLoadingTest, BuildsObjectsFieldsReferencesAndTemplateInstances) {
    // Has to exist before the load, because the checks at the end look for messages written during
    // it.
    LogCapture log;
    ASSERT_TRUE(engine().sceneManager().loadNow("Room"));
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Room");

    GameObject* floor = scene().find("Floor");
    ASSERT_NE(floor, nullptr);
    auto* widget = floor->getComponent<TestWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(widget->speed, 2);
    // 128 / 255 is about 0.502, so a channel stored as a byte is not exactly one half; the
    // tolerance of 1e-6 is tight enough to tell the two apart.
    EXPECT_NEAR(widget->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(widget->tint.a, 128 / 255.0f, 1e-6f);
    ASSERT_EQ(widget->points.size(), 2u);
    EXPECT_EQ(widget->points[1], Vec2(1, 2));
    EXPECT_EQ(floor->transform().localScale(), Vec2(9, 1));

    GameObject* lamp = scene().find("Lamp2");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->tag(), "clickable");
    EXPECT_EQ(lamp->transform().position(), Vec2(3, 0));
    auto* lampWidget = lamp->getComponent<TestWidget>();
    EXPECT_FLOAT_EQ(lampWidget->speed, 9) << "instance override";
    EXPECT_EQ(lampWidget->label, "lamp") << "template value kept";
    // A component entry in an instance's overrides is matched by type with the one from the
    // template. Speed is replaced, label survives, and no second widget appears.
    EXPECT_EQ(lamp->getComponents<TestWidget>().size(), 1u) << "override merges, not adds";

    GameObject* bulb = scene().find("Lamp2/bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->tag(), "glow");
    EXPECT_EQ(lampWidget->target.get(), bulb->getComponent<TestWidget>()) << "template-local ref";
    EXPECT_EQ(widget->target.get(), bulb->getComponent<TestWidget>()) << "ref into an instance";
    // The floor's widget points at the bulb's and copied its label in awake. Reading "override"
    // there means that the references were resolved and the instance's values applied before the
    // first awake ran.
    EXPECT_EQ(widget->targetLabelAtAwake, "override") << "awake after refs and overrides";
    EXPECT_NE(scene().find("Lamp2/switch"), nullptr) << "override activated it";
    GameObject* wire = scene().find("Lamp2/switch/wire");
    ASSERT_NE(wire, nullptr) << "an override adds children below the template's object";
    EXPECT_EQ(scene().find("Plug")->getComponent<TestWidget>()->target.get(),
              wire->getComponent<TestWidget>())
        << "an added child's id is the scene file's own";

    // The bad entries are logged and skipped; the rest of the file loaded.
    EXPECT_TRUE(log.contains("unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.contains("TestWidget.speed"));
    EXPECT_TRUE(log.contains("has no field 'nope'"));
    EXPECT_TRUE(log.contains("Prefabs/Missing"));
    EXPECT_TRUE(log.contains("nests too deep"));
    ASSERT_NE(scene().find("Broken"), nullptr);
}

TEST_F(SceneLoadingTest, ASceneBuildsOnItsBaseAndOverridesItsObjects) {
    LogCapture log;
    ASSERT_TRUE(engine().sceneManager().loadNow("Built"));
    GameObject* frame = scene().find("Frame");
    GameObject* content = scene().find("Content");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(content, nullptr);
    // References cross in both directions, Frame to Content and Content to Frame, so neither half
    // can be resolved until the objects of both exist.
    EXPECT_EQ(frame->getComponent<TestWidget>()->target->gameObject().name(), "Content")
        << "the base refers to the scene's objects";
    EXPECT_EQ(content->getComponent<TestWidget>()->target->gameObject().name(), "Frame")
        << "and the scene to the base's";
    EXPECT_FLOAT_EQ(scene().find("Stand")->getComponent<TestWidget>()->speed, 4);
    GameObject* slot = scene().find("Frame/slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getComponent<TestWidget>()->label, "filled");
    // A count of one shows that the override changed the base's widget in the slot instead of
    // adding another beside it.
    EXPECT_EQ(slot->getComponents<TestWidget>().size(), 1u);
    EXPECT_NE(scene().find("Frame/slot/gem"), nullptr);
    EXPECT_TRUE(log.contains("no object 'Nowhere'"));
}

TEST_F(SceneLoadingTest, LoadSceneReplacesTheSceneButKeepsSurvivors) {
    GameObject* keeper = scene().createObject("Keeper");
    // Marks the object to outlive scene changes; its raw pointer can therefore still be compared
    // after two loads.
    scene().setDontDestroyOnLoad(*keeper);
    std::vector<std::string> loaded;
    engine().sceneManager().addLoadedListener([&](const std::string& name) {
        loaded.push_back(name);
        // The find runs inside the callback, so it fails if listeners are told before the new
        // objects exist.
        EXPECT_NE(scene().find(name == "Room" ? "Floor" : "OtherRoot"), nullptr)
            << "the notification comes after the scene is built";
    });
    SceneManager::loadScene("Room");
    EXPECT_EQ(scene().find("Floor"), nullptr) << "a load waits for the end of the frame";
    frames(1);
    // Held as a Ref because the next load destroys the object, and a raw pointer could not show
    // that.
    Ref<GameObject> floor(scene().find("Floor"));
    ASSERT_TRUE(floor);
    SceneManager::loadScene("Other");
    frames(1);
    EXPECT_FALSE(floor);
    EXPECT_NE(scene().find("OtherRoot"), nullptr);
    EXPECT_EQ(scene().find("Keeper"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Room", "Other"}));
}

TEST_F(SceneLoadingTest, MissingSceneIsLoggedAndTheCurrentSceneStays) {
    // Gives the failed load below a current scene that it could damage.
    ASSERT_TRUE(engine().sceneManager().loadNow("Other"));
    LogCapture log;
    EXPECT_FALSE(engine().sceneManager().loadNow("Nowhere"));
    EXPECT_TRUE(log.contains("scene 'Nowhere' does not exist"));
    EXPECT_NE(scene().find("OtherRoot"), nullptr);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Other");
}

TEST_F(SceneLoadingTest, TimeSinceLevelLoadRestartsWithEachScene) {
    frames(60);
    SceneManager::loadScene("Other");
    frames(1);
    // The load happens at the end of the 61st frame, so the level clock reads 0 although the game
    // has run for more than a second. The 30 frames after it then give 30 / 60 = 0.5 s.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
    frames(30);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
}

TEST_F(SceneLoadingTest, InstantiatePlacesTheTemplateAndAwakesItWhole) {
    GameObject* parent = scene().createObject("holder");
    parent->transform().setLocalPosition({10, 0});
    // The position is meant in world space even with a parent. The holder stands at (10, 0), so
    // the lamp's local position must come out as (-9, 2) for it to end at (1, 2).
    GameObject* lamp = instantiate("Prefabs/Lamp", {1, 2}, 90, &parent->transform());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->transform().parent(), &parent->transform());
    EXPECT_EQ(lamp->transform().position(), Vec2(1, 2));
    // The lamp's widget could already read its child's label in awake, so the whole template is
    // built and linked before any part of it awakes.
    EXPECT_EQ(lamp->getComponent<TestWidget>()->targetLabelAtAwake, "bulb");
    GameObject* second = instantiate("Prefabs/Lamp", {0, 0});
    // References inside a template are resolved anew per instance; a shared target would make one
    // lamp drive the other's bulb.
    EXPECT_NE(second->getComponent<TestWidget>()->target.get(),
              lamp->getComponent<TestWidget>()->target.get())
        << "each instance references its own child";
    LogCapture log;
    EXPECT_EQ(instantiate("Prefabs/Nothing", {0, 0}), nullptr);
    EXPECT_TRUE(log.contains("Prefabs/Nothing"));
}

TEST_F(SceneLoadingTest, SceneBuiltInCodeAndFindsByType) {
    // A registered builder is loaded by name through the same loadNow as a scene file.
    SceneManager::registerBuilder("Coded", [](Scene& s) {
        s.createObject("one")->addComponent<TestWidget>()->label = "1";
        GameObject* off = s.createObject("two");
        off->addComponent<TestWidget>()->label = "2";
        // Switched off last, so the searches by type skip it unless they are passed true, which
        // gives 1 against 2 results.
        off->setActive(false);
    });
    ASSERT_TRUE(engine().sceneManager().loadNow("Coded"));
    ASSERT_NE(scene().findObjectOfType<TestWidget>(), nullptr);
    EXPECT_EQ(scene().findObjectOfType<TestWidget>()->label, "1");
    EXPECT_EQ(scene().findObjectsOfType<TestWidget>().size(), 1u);
    EXPECT_EQ(scene().findObjectsOfType<TestWidget>(true).size(), 2u);
}

}  // namespace
}  // namespace fz
