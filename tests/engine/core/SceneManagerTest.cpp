/*
 * Checks what SceneManager does when a scene cannot be loaded: the failed listeners get its name
 * and the current scene stays. The fixture registers one listener that collects names in failed_,
 * and tests provoke failures with a name that has no scene or a file that ends too early.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class SceneManagerTest : public test::EngineTest {
protected:
    std::vector<std::string> failed_;
    // Initialised after failed_, which the callback writes to, because members are set up in the
    // order they are declared. The returned id is what removeLoadFailedListener needs later.
    int listener_ = engine().sceneManager().addLoadFailedListener(
        [this](const std::string& name) { failed_.push_back(name); });
};

TEST_F(SceneManagerTest, AMissingOrUnreadableSceneTellsTheFailedListenersAndKeepsTheScene) {
    // A scene cut off mid-file (as a damaged package leaves it) fails like a missing one.
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Scenes");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the load reads it.
    std::ofstream(dir.path() / "Scenes" / "Cut.json") << R"({"objects": [{"name": "Half)";
    Resources::setOverlay(dir.path());
    ASSERT_TRUE(engine().sceneManager().loadNow("Other"));
    LogCapture log;
    EXPECT_FALSE(engine().sceneManager().loadNow("Nowhere"));
    EXPECT_FALSE(engine().sceneManager().loadNow("Cut"));
    // The overlay is static state; left in place it would go on pointing at this test's folder in
    // later tests.
    Resources::setOverlay({});
    EXPECT_EQ(failed_, (std::vector<std::string>{"Nowhere", "Cut"}));
    EXPECT_NE(scene().find("OtherRoot"), nullptr);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Other");
}

TEST_F(SceneManagerTest, AFailedListenerMayAskForAnotherSceneWhichLoadsAtTheFrameEnd) {
    engine().sceneManager().addLoadFailedListener(
        [](const std::string&) { SceneManager::loadScene("Room"); });
    LogCapture log;
    SceneManager::loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(failed_, (std::vector<std::string>{"Nowhere"}));
    // The first frame fails on "Nowhere" and the listener queues "Room" from within that failure.
    // The request must survive the end of the failed load and is served in the next frame.
    EXPECT_TRUE(engine().sceneManager().hasPendingLoad()) << "not built inside the failed load";
    frames(1);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "Room");
    EXPECT_NE(scene().find("Floor"), nullptr);
}

TEST_F(SceneManagerTest, ARemovedFailedListenerIsNoLongerTold) {
    engine().sceneManager().removeLoadFailedListener(listener_);
    LogCapture log;
    EXPECT_FALSE(engine().sceneManager().loadNow("Nowhere"));
    EXPECT_TRUE(failed_.empty());
}

}  // namespace
}  // namespace fz
