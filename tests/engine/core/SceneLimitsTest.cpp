// Objects nested past the loader's limit, by children and templates alike, or more objects than
// it builds: the scene is damaged and refused whole, and no nesting, however deep, overflows the
// loader's stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// An object named `name` with a chain of `depth` - 1 children below it, the last one holding
// `innermost` (an entry, or nothing when null), built without recursion.
nlohmann::json chain(int depth, const std::string& name, nlohmann::json innermost = nullptr) {
    nlohmann::json entry = {{"name", name + std::to_string(depth - 1)}};
    if (!innermost.is_null()) entry["children"] = nlohmann::json::array({std::move(innermost)});
    for (int level = depth - 2; level >= 0; --level) {
        nlohmann::json parent = {{"name", name + std::to_string(level)}};
        parent["children"] = nlohmann::json::array({std::move(entry)});
        entry = std::move(parent);
    }
    return entry;
}

nlohmann::json sceneOf(nlohmann::json root) {
    return {{"objects", nlohmann::json::array({std::move(root)})}};
}

// How many objects deep the scene's first root goes.
int depthBelow(const Transform& transform) {
    int deepest = 0;
    for (const Transform* child : transform.children()) {
        deepest = std::max(deepest, depthBelow(*child));
    }
    return deepest + 1;
}

class SceneLimitsTest : public test::EngineTest {
protected:
    void write(const std::string& resource, const nlohmann::json& content) {
        std::filesystem::path file = dir.path() / (resource + ".json");
        ASSERT_TRUE(files::createDirectories(file.parent_path()));
        ASSERT_TRUE(files::writeAllText(file, content.dump()));
    }
    test::TempDir dir;
};

// Children 20 000 deep overflowed the loader's stack.
TEST_F(SceneLimitsTest, ChildrenFarPastTheLimitAreCutWithoutOverflow) {
    nlohmann::json file = sceneOf(chain(20000, "n"));
    LogCapture log;
    EXPECT_FALSE(SceneLoader::fitsLimits(file, "deep.json"));
    EXPECT_TRUE(log.contains("deep.json: object 'n64' nests too deep (more than 64 levels"))
        << ::testing::PrintToString(log.lines());

    log.clear();
    SceneLoader::buildScene(scene(), file, "deep.json");
    ASSERT_NE(scene().find("n0"), nullptr);
    EXPECT_EQ(depthBelow(scene().find("n0")->transform()), SceneLoader::kMaxNestingDepth);
    EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
}

struct NestingCase {
    const char* name;
    int lowerChain;  // objects deep in the template at the bottom
    bool fits;
};

class NestingLimit : public SceneLimitsTest, public ::testing::WithParamInterface<NestingCase> {};

// A file alone nests at most 31 objects deep within the JSON depth limit (two levels a child):
// 20 in the scene, 20 in a template below it and the case's chain in a template below that.
// Each level of children counts, and so does each template.
TEST_P(NestingLimit, LoadsWithinItAndIsDamagedPastIt) {
    const NestingCase& c = GetParam();
    write("Prefabs/Lower", chain(c.lowerChain, "b"));
    write("Prefabs/Upper", chain(20, "a", {{"template", "Prefabs/Lower"}}));
    write("Scenes/Before", sceneOf({{"name", "BeforeRoot"}}));
    write("Scenes/Nested", sceneOf(chain(20, "n", {{"template", "Prefabs/Upper"}})));
    Resources::setRoot(dir.path());

    ASSERT_TRUE(engine().sceneManager().loadNow("Before"));
    std::vector<std::string> failed;
    engine().sceneManager().addLoadFailedListener(
        [&](const std::string& scene) { failed.push_back(scene); });
    LogCapture log;
    EXPECT_EQ(engine().sceneManager().loadNow("Nested"), c.fits)
        << ::testing::PrintToString(log.lines());
    if (c.fits) {
        EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(depthBelow(scene().find("n0")->transform()), 40 + c.lowerChain);
        return;
    }
    EXPECT_TRUE(log.contains("Prefabs/Lower: object 'b22' nests too deep"))
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("scene 'Nested' is damaged; staying in 'Before'"));
    EXPECT_EQ(failed, std::vector<std::string>{"Nested"}) << "told as a scene that cannot load";
    EXPECT_NE(scene().find("BeforeRoot"), nullptr);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Before");
}

// Levels 0..19 in the scene, the upper template's root at 21 (the instance is one level, the
// template another), the lower one's at 42: its 22nd object sits at level 63, the last one in.
const NestingCase kNestingCases[] = {
    {"AtTheLimit", 22, true},
    {"OnePast", 23, false},
};

INSTANTIATE_TEST_SUITE_P(SceneNesting, NestingLimit, ::testing::ValuesIn(kNestingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A template that contains itself stops at the template limit, as before: logged, not damaging.
TEST_F(SceneLimitsTest, ASelfContainedTemplateStillLoads) {
    nlohmann::json loop = {{"name", "Loop"}};
    loop["children"] = nlohmann::json::array({{{"template", "Prefabs/Loop"}}});
    write("Prefabs/Loop", loop);
    write("Scenes/Looped", sceneOf({{"template", "Prefabs/Loop"}}));
    Resources::setRoot(dir.path());
    LogCapture log;
    EXPECT_TRUE(engine().sceneManager().loadNow("Looped"));
    EXPECT_TRUE(log.contains("template 'Prefabs/Loop' nests too deep (does it contain itself?)"));
}

// A hundred objects to a template: placed fifty times it is the most a scene builds.
TEST_F(SceneLimitsTest, ASceneBuildsAtMostTheObjectLimit) {
    nlohmann::json hundred = {{"name", "h"}, {"children", nlohmann::json::array()}};
    for (int i = 1; i < 100; ++i) hundred["children"].push_back({{"name", "c"}});
    write("Prefabs/Hundred", hundred);
    for (int copies : {50, 51}) {
        nlohmann::json objects = nlohmann::json::array();
        for (int i = 0; i < copies; ++i) objects.push_back({{"template", "Prefabs/Hundred"}});
        write("Scenes/Crowd" + std::to_string(copies), {{"objects", objects}});
    }
    Resources::setRoot(dir.path());
    LogCapture log;
    ASSERT_TRUE(engine().sceneManager().loadNow("Crowd50"));
    EXPECT_EQ(scene().objectCount(), 5000u);
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(engine().sceneManager().loadNow("Crowd51"));
    EXPECT_TRUE(log.contains("Scenes/Crowd51: more than 5000 objects to build"))
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Crowd50");
}

// Built in code, a template instance is held to the same limit.
TEST_F(SceneLimitsTest, AnInstanceBuildsAtMostTheObjectLimit) {
    nlohmann::json crowd = {{"name", "root"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 6000; ++i) crowd["children"].push_back({{"name", "c"}});
    write("Prefabs/Crowd", crowd);
    Resources::setRoot(dir.path());
    LogCapture log;
    GameObject* root = SceneLoader::instantiate(scene(), "Prefabs/Crowd", {0, 0});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().childCount(), SceneLoader::kMaxObjects - 1);
    EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Prefabs/Crowd: more than 5000 objects to build"));
}

TEST_F(SceneLimitsTest, PlacesAndScalesPastTheLimitKeepTheObjectsOwn) {
    LogCapture log;
    SceneLoader::buildScene(scene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Far", "position": [1e10, 2], "scale": [2, 2]},
        {"name": "Huge", "position": [3, 4], "scale": [1, -1e7]},
        {"name": "Edge", "position": [1e6, -1e6], "scale": [1e6, 0]}]})"),
                            "far.json");
    EXPECT_EQ(scene().find("Far")->transform().localPosition(), Vec2(0, 0));
    EXPECT_EQ(scene().find("Far")->transform().localScale(), Vec2(2, 2));
    EXPECT_EQ(scene().find("Huge")->transform().localPosition(), Vec2(3, 4));
    EXPECT_EQ(scene().find("Huge")->transform().localScale(), Vec2(1, 1));
    EXPECT_EQ(scene().find("Edge")->transform().localPosition(), Vec2(1e6f, -1e6f));
    EXPECT_EQ(scene().find("Edge")->transform().localScale(), Vec2(1e6f, 0));
    EXPECT_TRUE(log.contains("far.json: object 'Far': position: [10000000000.0,2] is beyond"))
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("far.json: object 'Huge': scale: [1,-10000000.0] is beyond"));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace fz
