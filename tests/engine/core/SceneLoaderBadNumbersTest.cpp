/*
 * Feeds scene JSON with unusable numbers and names to SceneLoader and checks that loading goes on
 * with the old values. NumberWidget is registered with the component registry so that JSON keys
 * map to its members, and build parses a text into the current scene and returns the object named
 * "A". LogCapture then shows whether the problem was reported.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class NumberWidget : public Behaviour {
public:
    // The defaults differ from zero so that a field wrongly reset to zero is told apart from one
    // that was left alone.
    float speed = 2;
    int count = 3;
    Color tint{0.5f, 0.5f, 0.5f, 1};
    Vec2 at{1, 1};
};

class SceneLoaderBadNumbersTest : public test::EngineTest {
protected:
    // The registry is global while the fixture is built anew for each test, so the same type is
    // registered repeatedly and add has to tolerate that.
    SceneLoaderBadNumbersTest() {
        ComponentRegistry::global()
            .add<NumberWidget>("NumberWidget")
            .field("speed", &NumberWidget::speed)
            .field("count", &NumberWidget::count)
            .field("tint", &NumberWidget::tint)
            .field("at", &NumberWidget::at);
    }
    GameObject* build(const char* text) {
        SceneLoader::buildScene(scene(), nlohmann::json::parse(text), "bad.json");
        return scene().find("A");
    }
};

// A number the field cannot hold would be infinite (and trip the physics) or undefined to cast:
// each is logged and the field keeps its value.
TEST_F(SceneLoaderBadNumbersTest, ANumberOutOfRangeKeepsTheField) {
    // A float ends near 3.4e38, so 1e39 does not fit; a 32-bit int ends near 2.1e9 in both
    // directions, so 1e10 and -3e9 do not fit. Colours and vectors are tried with one bad element,
    // the vector in both its array and its object form.
    const char* fields[] = {
        R"("speed": 1e39)",        R"("speed": -1e39)",  R"("count": 1e10)",     R"("count": -3e9)",
        R"("tint": [1, 1e39, 1])", R"("at": [0, 1e39])", R"("at": {"x": 1e39})",
    };
    for (const char* field : fields) {
        // Every round builds an object called "A"; without this, find could return the one from
        // the round before.
        scene().destroyAll();
        LogCapture log;
        std::string text = std::string(R"({"objects": [{"name": "A", "components": [)") +
                           R"({"type": "NumberWidget", )" + field + "}]}]}";
        GameObject* a = build(text.c_str());
        ASSERT_NE(a, nullptr) << field;
        auto* w = a->getComponent<NumberWidget>();
        ASSERT_NE(w, nullptr) << field;
        EXPECT_EQ(w->speed, 2.0f) << field;
        EXPECT_EQ(w->count, 3) << field;
        // One bad channel rejects the whole colour: the valid 1s in [1, 1e39, 1] are not taken
        // over either. The same holds for the 0 in [0, 1e39] below.
        EXPECT_EQ(w->tint, (Color{0.5f, 0.5f, 0.5f, 1})) << field;
        EXPECT_EQ(w->at, Vec2(1, 1)) << field;
        EXPECT_TRUE(log.contains("out of range")) << field;
    }
}

TEST_F(SceneLoaderBadNumbersTest, NumbersInRangeStillRead) {
    // Covers the near side of the limits: 1e30 is large but fits a float, 7.0 is written as a real
    // number but is accepted for an int, and a colour of three elements gets alpha 1.
    GameObject* a = build(R"({"objects": [{"name": "A", "rotation": 30, "components": [
        {"type": "NumberWidget", "speed": 1e30, "count": 7.0, "tint": [0, 1, 0], "at": [2, 3]}]}]})");
    ASSERT_NE(a, nullptr);
    auto* w = a->getComponent<NumberWidget>();
    EXPECT_EQ(w->speed, 1e30f);
    EXPECT_EQ(w->count, 7);
    EXPECT_EQ(w->tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(w->at, Vec2(2, 3));
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 30);
}

TEST_F(SceneLoaderBadNumbersTest, ARotationOutOfRangeKeepsTheObjectUpright) {
    LogCapture log;
    GameObject* a = build(R"({"objects": [{"name": "A", "rotation": 1e39}]})");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().localRotation(), 0.0f);
    EXPECT_TRUE(log.contains("out of range"));
}

// Used to throw out of the loader (and end the game) instead of being logged.
TEST_F(SceneLoaderBadNumbersTest, ANameThatIsNoStringIsLoggedAndTheObjectBuilt) {
    LogCapture log;
    SceneLoader::buildScene(scene(),
                            nlohmann::json::parse(R"({"objects": [{"name": ["A"], "tag": "t"}]})"),
                            "bad.json");
    // An object whose name cannot be read goes by "GameObject", and its remaining keys, here the
    // tag, are still applied.
    GameObject* object = scene().find("GameObject");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->tag(), "t");
    EXPECT_TRUE(log.contains("bad.json"));
}

}  // namespace
}  // namespace fz
