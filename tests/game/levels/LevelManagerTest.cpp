/*
 * The tests drive the static LevelManager through its indices and the global preferences, first
 * against a fixture catalog and then against small catalogs written to a temporary directory. A
 * typical test sets sectionIndex and levelIndex, calls playGame, playNext or continueGamePlay,
 * runs a frame so the requested load is carried out, and compares the active scene name. Because
 * the indices, the star totals and the store outlive a single test, the fixtures reset what they
 * touch before and after each one. The catalog is read on first use after a reset, so stars stored
 * before that first use are already part of the totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;

// The fixture catalog: fall (20 levels, open), seesaw (3, 10 stars), "fan a" (scenes 5 and 7,
// 30 stars), shower (2, 100 stars).
class LevelManagerTest : public fz::test::EngineTest {
protected:
    // Root and preferences are put in place before any test touches LevelManager, since its first
    // use reads both the catalog and the stored stars.
    LevelManagerTest() {
        fz::Resources::setRoot(fixtures() / "game");
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        LevelManager::showStarUnlockTip = false;
        // Empty builders are enough because the tests compare scene names only. Only some of the
        // catalog's levels are registered, so a test that loads another one, such as fall_4, has
        // to add it here.
        for (std::string name : {"Section", "fall_1", "fall_2", "fall_3", "fall_20", "seesaw_1",
                                 "seesaw_2", "seesaw_3", "fan a_5", "fan a_7", "shower_1"}) {
            fz::SceneManager::registerBuilder(name, [](fz::Scene&) {});
        }
    }
    ~LevelManagerTest() override {
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
        LevelManager::showStarUnlockTip = false;
    }
    // The scene the last request loaded, after the frame that carries it out.
    std::string loaded() {
        frames(1);
        return engine().sceneManager().activeSceneName();
    }
    // Stores the stars first and publishes last, because LevelManager refreshes its totals from
    // the store when the event arrives. The unlock level is set to the level count, one past the
    // last index: for section 0 with 1 star that gives 20 stars and unlock level 20.
    void passWholeSection(int section, int stars) {
        int count = LevelManager::getSection(section).levelCount();
        for (int level = 0; level < count; ++level) PrefManager::setStar(section, level, stars);
        PrefManager::setUnlockLevel(section, count);
        MessageManager::instance().Publish(Event::STARS_UPDATE, section);
    }
};

TEST_F(LevelManagerTest, BuildsTheCatalogWithStarTotals) {
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 19, 2);
    PrefManager::setStar(2, 1, 1);
    PrefManager::setStar(2, 2, 3);  // beyond the section's two levels: not counted

    ASSERT_EQ(LevelManager::getSectionCount(), 4);
    const auto& fan = LevelManager::getSection(2);
    EXPECT_EQ(fan.name, "fan a");
    EXPECT_EQ(fan.unlockStarCount, 30);
    EXPECT_EQ(fan.sceneName, (std::vector<int>{5, 7}));
    EXPECT_EQ(fan.totalStars, 6) << "computed, whatever the file says";
    // Only the star at level index 1 counts; the 3 stars at index 2 lie outside this section of
    // two levels.
    EXPECT_EQ(fan.starGeted, 1);
    EXPECT_EQ(fan.levelSceneName(1), "fan a_7");
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 5);
    // The sections hold 20 + 3 + 2 + 2 = 27 levels with three stars each, so 81 in all. The stars
    // held are 3 + 2 from section 0 and 1 from section 2, which makes 6.
    EXPECT_EQ(LevelManager::totalStars(), 27 * 3);
    EXPECT_EQ(LevelManager::totalStarGeted(), 6);
    EXPECT_EQ(&LevelManager::getSection(4), &LevelManager::getSection(0)) << "too large: section 0";
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(0), 0);
    // Counts the levels of sections 0 to 2: 20 + 3 + 2 = 25. The section asked about is not
    // included.
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(3), 25);
}

TEST_F(LevelManagerTest, SubscribesToStarUpdatesExactlyOnce) {
    MessageManager& bus = MessageManager::instance();
    // Called for its side effect: the first use builds the catalog and subscribes to the star
    // event.
    LevelManager::getSectionCount();
    size_t subscribed = bus.listenerCount(Event::STARS_UPDATE);
    EXPECT_GE(subscribed, 1u);
    LevelManager::resetForTests();
    // Builds the catalog a second time. A second subscription would make the listener count rise
    // above the one noted before the reset.
    LevelManager::getSectionCount();
    EXPECT_EQ(bus.listenerCount(Event::STARS_UPDATE), subscribed) << "a rebuild does not add one";
}

TEST_F(LevelManagerTest, AStarRiseByOneRaisesTheTotalsByOne) {
    PrefManager::setStar(1, 2, 2);
    // This first read builds the totals from the store. The later setStar changes the store alone,
    // and the published event is what brings the totals up to 3.
    EXPECT_EQ(LevelManager::totalStarGeted(), 2);
    PrefManager::setStar(1, 2, 3);
    MessageManager::instance().Publish(Event::STARS_UPDATE, 1);
    EXPECT_EQ(LevelManager::getSection(1).starGeted, 3);
    EXPECT_EQ(LevelManager::totalStarGeted(), 3);
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 0);

    fz::LogCapture log;
    // The fixture has sections 0 to 3, so 9 names none. The call must log the index and leave the
    // totals as they were.
    LevelManager::onStarUpdate(9);
    EXPECT_TRUE(log.contains("section 9"));
    EXPECT_EQ(LevelManager::totalStarGeted(), 3);
}

TEST_F(LevelManagerTest, PlayGamePastTheEndStartsTheLastLevel) {
    LevelManager::sectionIndex = 1;
    // Seesaw has levels 0 to 2, so index 7 is pulled back to 2, and the corrected value is written
    // to levelIndex as well as used for the scene name.
    LevelManager::levelIndex = 7;
    LevelManager::playGame();
    EXPECT_EQ(LevelManager::levelIndex, 2);
    EXPECT_EQ(loaded(), "seesaw_3");
}

TEST_F(LevelManagerTest, CountsRestartsOfTheSameLevel) {
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 1;
    std::vector<int> counts;
    // No frame runs between the calls, so the count follows the requests and not the finished
    // loads. The first start gives 0 and each repeat adds one; moving on to another level sets it
    // back to 0.
    for (int i = 0; i < 3; ++i) {
        LevelManager::playGame();
        counts.push_back(LevelManager::sameLevelCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LevelManager::lastSceneName, "fall_2");
    LevelManager::levelIndex = 2;
    LevelManager::playGame();
    EXPECT_EQ(LevelManager::sameLevelCount, 0);
    EXPECT_EQ(LevelManager::lastSceneName, "fall_3");
    EXPECT_EQ(loaded(), "fall_3");
}

TEST_F(LevelManagerTest, LevelNameCountsOverTheWholeGame) {
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    // The 20 levels of section 0 come first, then index 1 counts as the second level of seesaw: 20
    // + 1 + 1 = 22.
    EXPECT_EQ(LevelManager::getLevelName(), "22");
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 0;
    EXPECT_EQ(LevelManager::getLevelName(), "1");
}

TEST_F(LevelManagerTest, PlayNextGoesToTheNextLevel) {
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 1;
    LevelManager::playNext();
    EXPECT_EQ(LevelManager::levelIndex, 2);
    EXPECT_EQ(loaded(), "fall_3");
}

TEST_F(LevelManagerTest, PlayNextAfterTheLastLevelOfTheLastSectionOpensTheSectionList) {
    LevelManager::sectionIndex = 3;
    LevelManager::levelIndex = 1;
    // The step raises levelIndex from 1 to 2, which is past shower's two levels, and no section 4
    // exists to move on to. The section list opens instead, and sectionIndex stays at 3.
    LevelManager::playNext();
    EXPECT_EQ(loaded(), "Section");
    EXPECT_EQ(LevelManager::sectionIndex, 3);
    EXPECT_EQ(LevelManager::levelIndex, 2) << "only the first step's increment";
    EXPECT_FALSE(LevelManager::showStarUnlockTip);
}

// The mark is the stored last unlocked section, 0 on a fresh store. Index 19 steps to 20, past the
// end of fall, so play moves to section 1, level 0. Leaving a section at or below the mark opens
// the next one whatever its star requirement, and the mark then rises to 1.
TEST_F(LevelManagerTest, PlayNextFromASectionWithinTheMarkGoesOnIntoTheNext) {
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 19;
    LevelManager::playNext();  // seesaw needs 10 stars; none held, but section 0 is the mark
    EXPECT_EQ(LevelManager::sectionIndex, 1);
    EXPECT_EQ(LevelManager::levelIndex, 0);
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 1);
    EXPECT_EQ(loaded(), "seesaw_1");
    EXPECT_FALSE(LevelManager::showStarUnlockTip);
}

// Here the section being left, 2, lies above the mark of 0, so the star requirement decides.
// Shower asks for 100 stars and only 20 are held, so the section list opens with the tip flag
// raised. The indices have already moved to section 3, level 0, while the mark stays where it was.
TEST_F(LevelManagerTest, PlayNextIntoAStarLockedSectionBeyondTheMarkShowsTheTip) {
    passWholeSection(0, 1);  // 20 stars: fall and seesaw open by stars
    LevelManager::sectionIndex = 2;
    LevelManager::levelIndex = 1;
    LevelManager::playNext();
    EXPECT_TRUE(LevelManager::showStarUnlockTip);
    EXPECT_EQ(loaded(), "Section");
    EXPECT_EQ(LevelManager::sectionIndex, 3) << "stays on the new section";
    EXPECT_EQ(LevelManager::levelIndex, 0);
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 0);
}

TEST_F(LevelManagerTest, PlayNextNeverLowersTheLastSectionUnlocked) {
    // Moving into section 1 would store 1 as the mark. The higher value has to survive, or
    // sections 2 and 3 would fall back behind it.
    PrefManager::setLastSectionUnlocked(3);  // shower opened by a video
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 19;
    LevelManager::playNext();
    EXPECT_EQ(loaded(), "seesaw_1");
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 3);
}

TEST_F(LevelManagerTest, ContinueOnAFreshStoreStartsTheFirstLevel) {
    LevelManager::sectionIndex = 2;
    // The getter also writes its result to sectionIndex, which is why the 2 set above has become 0
    // afterwards.
    EXPECT_EQ(LevelManager::getContinueSectionIndex(), 0);
    EXPECT_EQ(LevelManager::sectionIndex, 0);
    LevelManager::continueGamePlay();
    EXPECT_EQ(loaded(), "fall_1");
}

// Each case passes all of fall and then varies the stars, seesaw's progress and the mark. With 20
// stars seesaw's requirement of 10 is met, and its unlock level picks the scene: 0 gives seesaw_1,
// 2 gives seesaw_3. With no stars the mark of 1 does not help, so section 0 is chosen, and its
// unlock level of 20 is limited to the last level, fall_20.
TEST_F(LevelManagerTest, ContinuePicksTheHighestStarOpenSectionWithProgress) {
    struct Case {
        const char* what;
        int section0Stars;   // on every level of section 0, which is then fully passed
        int seesawUnlocked;  // getUnlockLevel(1)
        int lastUnlocked;    // getLastSectionUnlocked()
        int expectedSection;
        const char* expectedScene;
    };
    for (const Case& c : {
             Case{"section 0 finished, seesaw open by stars", 1, 0, 0, 1, "seesaw_1"},
             Case{"seesaw has progress", 1, 2, 0, 1, "seesaw_3"},
             Case{"seesaw open only through the mark", 0, 1, 1, 0, "fall_20"},
         }) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture object, so the store and the static state are cleared again
        // for each of them; otherwise the first case's stars would open seesaw in the third.
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        passWholeSection(0, c.section0Stars);
        PrefManager::setUnlockLevel(1, c.seesawUnlocked);
        PrefManager::setLastSectionUnlocked(c.lastUnlocked);
        EXPECT_EQ(LevelManager::getContinueSectionIndex(), c.expectedSection);
        LevelManager::continueGamePlay();
        EXPECT_EQ(loaded(), c.expectedScene);
    }
}

class LevelCatalogParsingTest : public fz::test::EngineTest {
protected:
    LevelCatalogParsingTest() { LevelManager::resetForTests(); }
    ~LevelCatalogParsingTest() override { LevelManager::resetForTests(); }
    // Writes the text as the only catalog under a temporary root. LevelManager is reset after the
    // root changes, so the next use reads the new file. The helper may be called repeatedly within
    // a test, each call replacing the earlier catalog.
    void useCatalog(std::string_view text) {
        ASSERT_TRUE(fz::files::createDirectories(root.path() / "LevelConfig"));
        ASSERT_TRUE(
            fz::files::writeAllText(root.path() / "LevelConfig" / "sectionConfig.txt", text));
        fz::Resources::setRoot(root.path());
        LevelManager::resetForTests();
    }
    // Asking for levelData is what triggers the parsing, so a log capture has to start before this
    // call to see the messages about bad lines.
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& section : LevelManager::levelData()) found.push_back(section.name);
        return found;
    }
    fz::test::TempDir root;
};

TEST_F(LevelCatalogParsingTest, SplitsAtCrLfOrBothAndSkipsEmptyLines) {
    // The three texts end their lines with LF, with CR, and with CRLF plus empty lines at the
    // start and in the middle. All must give the same two sections.
    for (std::string_view text :
         {"{\"name\": \"a\"}\n{\"name\": \"b\"}\n", "{\"name\": \"a\"}\r{\"name\": \"b\"}",
          "\r\n{\"name\": \"a\"}\r\n\r\n{\"name\": \"b\"}\r\n"}) {
        useCatalog(text);
        EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(LevelCatalogParsingTest, ALineThatIsNoObjectIsSkippedAFieldOfTheWrongTypeReadsItsDefault) {
    useCatalog(
        "{\"name\": \"first\", \"sceneName\": [1]}\n"
        "not json\n"
        "[1, 2]\n"
        "{\"name\": 3}\n"
        "{\"name\": \"x\", \"sceneName\": [1, \"2\"]}\n"
        "{\"name\": \"x\", \"sceneName\": 4}\n"
        "{\"name\": \"x\", \"unlockStarCount\": 1.5}\n"
        "{\"name\": \"y\", \"unlockStarCount\": \"30\", \"sceneName\": [1]}\n"
        "{\"name\": \"second\", \"sceneName\": [2, 3]}\n"
        "{}\n");
    fz::LogCapture log;
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "", "x", "x", "x", "y", "second", ""}));
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_TRUE(log.contains("line 2"));
    EXPECT_TRUE(log.contains("line 8: unlockStarCount is no integer; it is read as its default"));
    // The bad field alone goes: y keeps its level, with no stars needed.
    EXPECT_EQ(LevelManager::getSection(5).unlockStarCount, 0);
    EXPECT_EQ(LevelManager::getSection(5).levelCount(), 1);
    EXPECT_EQ(LevelManager::getSection(3).levelCount(), 0) << "a list with a bad entry reads empty";
    // A line that lacks keys is kept with zero and empty values; indices follow the kept lines.
    EXPECT_EQ(LevelManager::getSection(7).levelCount(), 0);
    EXPECT_EQ(LevelManager::getSection(6).levelSceneName(1), "second_3");
    // Four levels remain: one in first, one in y and two in second. At three stars each that is
    // 12.
    EXPECT_EQ(LevelManager::totalStars(), 12);
}

TEST_F(LevelCatalogParsingTest, WithoutACatalogNothingIsPlayed) {
    // The temporary directory is still empty, so the catalog cannot be found. The current section
    // must then still be readable as one without levels, and neither play call may load a scene.
    fz::Resources::setRoot(root.path());
    fz::LogCapture log;
    EXPECT_EQ(LevelManager::getSectionCount(), 0);
    EXPECT_EQ(LevelManager::getCurrentSection().levelCount(), 0);
    LevelManager::playGame();
    LevelManager::continueGamePlay();
    frames(1);
    EXPECT_TRUE(log.contains("LevelConfig/sectionConfig"));
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "");
}

TEST_F(LevelCatalogParsingTest, ASectionWithoutLevelsIsNotPlayed) {
    useCatalog("{\"name\": \"empty\"}\n");
    fz::LogCapture log;
    LevelManager::playGame();
    EXPECT_TRUE(log.contains("section 'empty' has no levels"));
    // Checked without running a frame: a load that had been requested would still be pending at
    // this point.
    EXPECT_FALSE(engine().sceneManager().hasPendingLoad());
}

}  // namespace
}  // namespace fizzle
