/*
 * Drives the home screen through its buttons, the back key and time, and checks which scene or
 * dialog results. Most tests call start("Home") and then press. Tests that give a dialog kind
 * another template call build(), then useTemplate(), and only then run frames, because the
 * controller has to find the template when it starts. The daily reward check and the clock are
 * static and outlive the scene, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/TimeUtil.h"
#include "game/levels/LevelManager.h"
#include "game/ui/home/HomeController.h"
#include "tests/game/ui/home/HomeFixture.h"

namespace fizzle {
namespace {

constexpr const char* kUi = "HomeUI/SafeArea/";

class HomeControllerTest : public test::MenuSceneTest {
protected:
    // Left in place, the replaced reward check or the frozen clock would carry over into the next
    // test.
    ~HomeControllerTest() override {
        HomeController::isDailyRewardDue = nullptr;
        TimeUtil::resetClock();
    }
    // The home screen built but not yet started: a test may still give its dialog
    // controller more kinds.
    void build() { ASSERT_TRUE(engine().sceneManager().loadNow("Home")); }
    // Templates are indexed by the dialog type's number; the list grows when it is too short for
    // the kind. Call it between build() and the first frame.
    void useTemplate(DialogType type, std::string path) {
        auto& templates = dialogs().baseDialogs;
        auto index = static_cast<size_t>(type);
        if (templates.size() <= index) templates.resize(index + 1);
        templates[index].path = std::move(path);
    }
    static std::string ui(std::string_view name) { return kUi + std::string(name); }
    // Records loads from this call on, so call it after the home screen is up if its own load
    // should not be in the list.
    void watchLoads() {
        engine().sceneManager().addLoadedListener(
            [this](const std::string& name) { loads.push_back(name); });
    }
    // Freezes the clock: each reading gives the same moment, counted in seconds from the epoch,
    // until it is set again or reset.
    static void setClock(int seconds) {
        TimeUtil::setClockForTests([seconds] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
        });
    }

    std::vector<std::string> loads;
};

// Progress in the first shipped section, and the level play continues at.
struct Progress {
    int unlocked;  // levels passed
    const char* continues;
};

class HomePlay : public HomeControllerTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(HomePlay, PlayContinuesAtTheFirstLevelNotYetPassed) {
    // Three stars for each passed level keep a star requirement from holding play back: 10 passed
    // levels give 30 stars, and play moves on to the next section's first level.
    for (int level = 0; level < GetParam().unlocked; ++level) PrefManager::setStar(0, level, 3);
    PrefManager::setUnlockLevel(0, GetParam().unlocked);
    start("Home");
    press(ui("play"));
    settle();
    EXPECT_EQ(active(), GetParam().continues);
}

INSTANTIATE_TEST_SUITE_P(Fall, HomePlay,
                         ::testing::Values(Progress{0, "fall_1"}, Progress{1, "fall_2"},
                                           Progress{2, "fall_3"},
                                           Progress{10, "catapult_1"}));  // on to the next

TEST_F(HomeControllerTest, ShowsTheLocalizedTitleAndButtonCaptions) {
    start("Home");
    // A missing object or text gives a message with its name instead of a null access, so the
    // failed comparison tells which caption is absent.
    auto textAt = [&](std::string_view name) {
        fz::GameObject* object = find(ui(name));
        auto* text = object ? object->getComponent<fz::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(name) + ">";
    };
    EXPECT_EQ(textAt("Title/Name"), "FIZZLE");
    EXPECT_EQ(textAt("play/Label"), "PLAY");
    EXPECT_EQ(textAt("sections/Label"), "LEVELS");
    EXPECT_EQ(textAt("shop/Count"), "0");
}

TEST_F(HomeControllerTest, TheSectionsButtonOpensTheSectionList) {
    start("Home");
    press(ui("sections"));
    settle();
    EXPECT_EQ(active(), "Section");
}

TEST_F(HomeControllerTest, TheCoinCounterOpensTheShopOverTheHomeScreen) {
    start("Home");
    press(ui("shop"));
    frames(1);
    ASSERT_TRUE(dialogs().IsDialogShowing(DialogType::shop));
    // Tells a dialog opened by a press from one that opens by itself, which has an empty origin.
    EXPECT_EQ(dialogs().current->from, "click");
    EXPECT_EQ(active(), "Home");
}

TEST_F(HomeControllerTest, TheGearOpensTheSettings) {
    start("Home");
    press(ui("settings"));
    frames(1);
    EXPECT_TRUE(dialogs().IsDialogShowing(DialogType::setting));
}

TEST_F(HomeControllerTest, TheBackKeyLeavesNoScreenAndClosesAnOpenDialogFirst) {
    start("Home");
    settle();
    // Staying on "Home" would not reveal a reload of the same scene, so the loads are recorded
    // too. The listener is added after the start, which keeps the first load out of the list.
    watchLoads();
    fz::Input::injectBackKey();
    settle();
    EXPECT_EQ(active(), "Home");
    EXPECT_TRUE(loads.empty());

    press(ui("settings"));
    frames(1);
    ASSERT_TRUE(dialogs().IsDialogShowing(DialogType::setting));
    fz::Input::injectBackKey();
    settle();
    EXPECT_FALSE(dialogs().IsDialogShowing());
    EXPECT_EQ(active(), "Home");
    EXPECT_TRUE(loads.empty());
}

TEST_F(HomeControllerTest, EveryButtonOfTheShippedHomeScreenShows) {
    // The promotion button stays hidden until the promotion has been shown once, so the count is
    // set before the screen starts.
    PrefManager::setManPromoteShowCount(1);
    start("Home");
    frames(30);
    for (const char* name :
         {"play", "sections", "shop", "settings", "Title", "daily", "characters", "promote"}) {
        EXPECT_TRUE(shown(ui(name))) << name;
    }
}

TEST_F(HomeControllerTest, ThePromotionButtonShowsWhileThePromotionRunsAndGoesWhenBought) {
    PrefManager::setManPromoteShowCount(1);
    build();
    useTemplate(DialogType::limitedSkin, "Prefabs/Dialogs/DialogNoInternet");
    frames(2);
    ASSERT_TRUE(shown(ui("promote")));
    // The button has to go while the event is handled: no frames are run between the publish and
    // the check.
    MessageManager::instance().Publish(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK);
    EXPECT_FALSE(shown(ui("promote")));
}

TEST_F(HomeControllerTest, ThePromotionButtonStaysHiddenBeforeThePromotionIsShown) {
    build();
    // The same setup as in the test above except for the show count, so a hidden button can be put
    // down to the count and not to a lacking template.
    useTemplate(DialogType::limitedSkin, "Prefabs/Dialogs/DialogNoInternet");
    frames(2);
    EXPECT_FALSE(shown(ui("promote")));
}

TEST_F(HomeControllerTest, AFirstVisitStartsThePromotionClockAndLaterVisitsKeepIt) {
    setClock(1'000'000);
    start("Home");
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 1'000'000);
    setClock(2'000'000);
    // Leaving for another scene makes the next load a real second visit, with a new home
    // controller. If that visit set the begin time again, the promotion would start over each time
    // the player came home.
    press(ui("sections"));
    settle();
    ASSERT_TRUE(engine().sceneManager().loadNow("Home"));
    frames(1);
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 1'000'000);
}

TEST_F(HomeControllerTest, ADueDailyRewardOpensByItselfAfterAFifthOfASecond) {
    HomeController::isDailyRewardDue = [] { return true; };
    build();
    useTemplate(DialogType::dailyReward, "Prefabs/Dialogs/DialogNoInternet");
    // The delay of 0.2 s lies between the two checks: 6 frames are 0.1 s, and 12 more make 0.3 s.
    frames(6);  // 0.1 s
    EXPECT_FALSE(dialogs().IsDialogShowing());
    frames(12);  // 0.3 s
    ASSERT_TRUE(dialogs().IsDialogShowing(DialogType::dailyReward));
    EXPECT_EQ(dialogs().current->from, "");
    EXPECT_EQ(dialogs().dialogs.size(), 1u);
}

TEST_F(HomeControllerTest, ADailyRewardNotDueStaysClosed) {
    HomeController::isDailyRewardDue = [] { return false; };
    build();
    useTemplate(DialogType::dailyReward, "Prefabs/Dialogs/DialogNoInternet");
    // One second, five times the delay after which a due reward opens.
    frames(60);
    EXPECT_FALSE(dialogs().IsDialogShowing());
}

TEST_F(HomeControllerTest, LeavingBeforeTheDailyRewardOpensDropsIt) {
    // The next screen could show the kind too: only the home screen may open it.
    fz::SceneManager::registerBuilder("Other", [](fz::Scene& s) {
        auto* other = s.createObject("Dialogs")->addComponent<DialogController>();
        other->baseDialogs.resize(kDialogTypeCount);
        other->baseDialogs[static_cast<size_t>(DialogType::dailyReward)].path =
            "Prefabs/Dialogs/DialogNoInternet";
    });
    HomeController::isDailyRewardDue = [] { return true; };
    build();
    useTemplate(DialogType::dailyReward, "Prefabs/Dialogs/DialogNoInternet");
    // One frame starts the controller, so the delayed opening is pending when the scene changes.
    frames(1);
    ASSERT_TRUE(engine().sceneManager().loadNow("Other"));
    // Half a second, well past the 0.2 s at which the reward would have opened.
    frames(30);
    // The new scene must have a dialog controller of its own; without one, finding no open dialog
    // would prove nothing.
    ASSERT_TRUE(DialogController::instance);
    EXPECT_FALSE(DialogController::isAnyDialogShowing());
}

TEST_F(HomeControllerTest, LogsTheLastSectionUnlocked) {
    // Set before the start, because the value is logged as the home screen comes up.
    PrefManager::setLastSectionUnlocked(3);
    start("Home");
    EXPECT_TRUE(log.contains("Section index 3"));
}

}  // namespace
}  // namespace fizzle
