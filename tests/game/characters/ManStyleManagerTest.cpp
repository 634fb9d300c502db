/*
 * Checks the character catalog: its entries and prices, the stored selection, the sprite cache and
 * the timed promotion. ManStyleManager is a singleton that reads the selection from preferences
 * when it is built, so tests of stored values write the preferences first, then call
 * resetForTests() and let the next instance() build anew. Promotion tests replace the clock in
 * TimeUtil to place "now" around a fixed begin. The fixture undoes clock, manager and preferences
 * afterwards, since all three are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/TimeUtil.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using Ids = std::vector<std::string>;

class ManStyleManagerTest : public fz::test::EngineTest {
protected:
    ManStyleManagerTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        ManStyleManager::resetForTests();
    }
    ~ManStyleManagerTest() override {
        // Several tests install their own clock; left in place it would shift the time seen by
        // later tests.
        TimeUtil::resetClock();
        ManStyleManager::resetForTests();
        fz::Preferences::resetGlobal();
    }
    static ManStyleManager& styles() { return ManStyleManager::instance(); }
    // Reduces configs to their ids in list order, so that one comparison covers both content and
    // order.
    static Ids ids(const std::vector<ManStyleManager::ConfigPtr>& configs) {
        Ids found;
        for (const auto& config : configs) found.push_back(config->manID);
        return found;
    }
};

TEST_F(ManStyleManagerTest, AFreshInstallHasTheCatalogInGalleryOrder) {
    EXPECT_EQ(styles().manID, "0");
    const Ids all{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(ids(styles().typeConfig), all);
    EXPECT_EQ(styles().getManOrder(), all);
    // Indexed by gallery position, which here equals the id: prices[5] is 20000, the price the
    // promoted character "5" must show below.
    const int prices[] = {0, 2000, 4000, 8000, 12000, 20000, 25000, 30000, 40000};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(styles().typeConfig[i]->unlockValue, prices[i]) << i;
    }
    auto promoted = styles().getPromoteMan();
    ASSERT_NE(promoted, nullptr);
    EXPECT_EQ(promoted->manID, "5");
    EXPECT_EQ(promoted->unlockType, ManConfig::TYPE_PROMOTE);
    EXPECT_EQ(promoted->unlockValue, 20000);
    // There are more skin folders than catalog entries: 40 folder paths, ids "0" to "39", against
    // nine characters in the gallery.
    EXPECT_EQ(styles().styles.size(), 40u);
    EXPECT_EQ(styles().styles.at("39"), "Man/man39/");
}

TEST_F(ManStyleManagerTest, ListsByKindShareTheCatalogsEntries) {
    // The nine catalog ids without "5", whose kind is TYPE_PROMOTE.
    EXPECT_EQ(ids(styles().getMansByType(ManConfig::TYPE_COIN)),
              (Ids{"0", "1", "2", "3", "4", "6", "7", "8"}));
    for (int32_t kind : {ManConfig::TYPE_DAILY, ManConfig::TYPE_LOTTERY, ManConfig::TYPE_LEVEL,
                         ManConfig::TYPE_VIDEO}) {
        EXPECT_TRUE(styles().getMansByType(kind).empty()) << kind;
    }
    auto byId = styles().getManConfig();
    EXPECT_EQ(byId.size(), 9u);
    // Compares addresses: a change made through one list has to be visible through the other.
    EXPECT_EQ(byId.at("3").get(), styles().typeConfig[3].get()) << "the same entry, not a copy";

    Ids order = styles().getManOrder();
    std::swap(order.front(), order.back());
    EXPECT_EQ(styles().getManOrder().front(), "0") << "the caller's copy is its own";
}

TEST_F(ManStyleManagerTest, TheStoredSelectionIsReadWhenTheCatalogIsBuilt) {
    // Unlocked before it is selected, because a stored character that is not owned is replaced by
    // "0" when the manager is built.
    PrefManager::unlockMan("4");
    PrefManager::setManStyle("4");
    ManStyleManager::resetForTests();
    EXPECT_EQ(styles().manID, "4");
}

TEST_F(ManStyleManagerTest, ChangingTheSelectionStoresItAndTellsTheBus) {
    int heard = 0;
    auto listener = MessageManager::Listener::of(this, "test", [&heard] { ++heard; });
    MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, listener);
    styles().changeManStyle("2");
    // The listener captures the local counter by reference, so it must leave the bus before this
    // test returns.
    MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, listener);

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(styles().manID, "2");
    EXPECT_EQ(PrefManager::getManStyle(), "2");
}

TEST_F(ManStyleManagerTest, SkinSpritesAreLoadedOncePerPath) {
    auto first = styles().getSkinSprite("shortcut", "3");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(styles().getSkinSprite("shortcut", "3"), first);
    EXPECT_EQ(first->file().parent_path().filename(), "man3");
    // The cache key is the style's folder path plus the part's key: "Man/man3/" and "shortcut".
    EXPECT_TRUE(styles().skinCache.contains("Man/man3/shortcut"));
    EXPECT_EQ(styles().getSkinSprite("head")->file().parent_path().filename(), "man0")
        << "without an id: the selected character";
}

TEST_F(ManStyleManagerTest, AMissingSkinSpriteIsLookedUpOnce) {
    fz::test::TempDir dir;
    // An empty folder as root makes the first lookup of the hat miss for certain.
    fz::Resources::setRoot(dir.path());
    EXPECT_EQ(styles().getSkinSprite("hat", "1"), nullptr);
    // Added after the first look: the absence is what the catalog remembers.
    const char* svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
    ASSERT_TRUE(fz::files::createDirectories(dir.path() / "Man/man1"));
    ASSERT_TRUE(fz::files::writeAllText(dir.path() / "Man/man1/hat.svg", svg));
    ASSERT_TRUE(fz::files::writeAllText(dir.path() / "Man/man1/cap.svg", svg));

    EXPECT_EQ(styles().getSkinSprite("hat", "1"), nullptr);
    // The cap was written along with the hat but never asked for before. Finding it shows that the
    // files can be loaded, so the null for the hat comes from the remembered miss.
    EXPECT_NE(styles().getSkinSprite("cap", "1"), nullptr);
}

TEST_F(ManStyleManagerTest, AnIdWithoutASkinFolderGivesNoSprite) {
    fz::LogCapture log;
    // "39" is the last id with a folder, so "40" is the first one past the end. It is logged and
    // leaves no entry in the cache, unlike a missing file in a known folder.
    EXPECT_EQ(styles().getSkinSprite("head", "40"), nullptr);
    EXPECT_TRUE(log.contains("'40'"));
    EXPECT_FALSE(styles().skinCache.contains("Man/man40/head"));
}

// One moment in the life of the offer: whether it was begun, how many seconds have passed since,
// whether its character is already owned, and whether the offer should then be running.
struct PromotionCase {
    bool begun;
    int secondsAfterBegin;
    bool owned;
    bool running;
};

// Adds the parameter through WithParamInterface because the base fixture already derives from a
// gtest test class; TestWithParam would bring in a second one.
class PromotionTest : public ManStyleManagerTest,
                      public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(PromotionTest, RunsForSeventyTwoHoursFromItsBeginUntilOwned) {
    const auto begin = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    const PromotionCase& c = GetParam();
    // Two clocks in turn: setManPromoteBeginTime() stores the current time, so the clock stands at
    // begin while it is called and moves to the moment under test only afterwards.
    TimeUtil::setClockForTests([begin] { return begin; });
    if (c.begun) PrefManager::setManPromoteBeginTime();
    if (c.owned) PrefManager::unlockMan("5");
    const auto now = begin + std::chrono::seconds(c.secondsAfterBegin);
    TimeUtil::setClockForTests([now] { return now; });

    EXPECT_EQ(ManStyleManager::isHaveManPromote(), c.running);
}

// Seen over once, the offer stays over: a clock set back does not bring it back.
TEST_F(ManStyleManagerTest, PromotionSeenOverStaysOverWhenTheClockGoesBack) {
    const auto begin = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    TimeUtil::setClockForTests([begin] { return begin; });
    PrefManager::setManPromoteBeginTime();
    TimeUtil::setClockOffset(std::chrono::seconds(ManStyleManager::timePromote));
    // These two looks at the expired offer have to come before the clock goes back, as it is
    // having been seen over that ends the offer for good.
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    EXPECT_EQ(ManStyleManager::promoteSecondsLeft(), 0);
    TimeUtil::setClockOffset(std::chrono::seconds(-3600));
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    TimeUtil::setClockOffset(std::chrono::seconds(0));
}

TEST_F(ManStyleManagerTest, PromotionTimeLeftNeverReadsMoreThanSeventyTwoHours) {
    const auto begin = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    TimeUtil::setClockForTests([begin] { return begin; });
    PrefManager::setManPromoteBeginTime();
    EXPECT_EQ(ManStyleManager::promoteSecondsLeft(), ManStyleManager::timePromote);
    // 72 hours are 259200 seconds, so one second before the end 259200 - 259199 = 1 is left.
    TimeUtil::setClockForTests([begin] { return begin + std::chrono::seconds(259199); });
    EXPECT_EQ(ManStyleManager::promoteSecondsLeft(), 1);
    // The device clock set a day back, before the start.
    TimeUtil::setClockForTests([begin] { return begin - std::chrono::hours(24); });
    // A plain subtraction would give 259200 + 86400 = 345600 seconds here; the result is capped at
    // the full 72 hours.
    EXPECT_EQ(ManStyleManager::promoteSecondsLeft(), ManStyleManager::timePromote);
}

// Raw preference values: the selected id and the list of owned ids, separated by dots.
struct BadSelectionCase {
    const char* stored;
    const char* owned;
};

class BadSelectionTest : public ManStyleManagerTest,
                         public ::testing::WithParamInterface<BadSelectionCase> {};

TEST_P(BadSelectionTest, FallsBackToTheDefaultHero) {
    // Written straight to the preferences, past PrefManager, to plant values its setters might not
    // produce. The reset afterwards makes the next instance() read them.
    fz::Preferences::global().setString("manStyle", GetParam().stored);
    fz::Preferences::global().setString("unlockedMans", GetParam().owned);
    ManStyleManager::resetForTests();
    EXPECT_EQ(ManStyleManager::instance().manID, "0");
    EXPECT_EQ(PrefManager::getManStyle(), "0");
}

INSTANTIATE_TEST_SUITE_P(Stored, BadSelectionTest,
                         ::testing::Values(BadSelectionCase{"7", "0.3"},    // not owned
                                           BadSelectionCase{"99", "0.99"},  // not in the catalog
                                           BadSelectionCase{"", "0"},       // empty
                                           BadSelectionCase{"3", "0..x.%."}));  // junk list

TEST_F(ManStyleManagerTest, OwnedListWithUnknownIdsKeepsTheKnownSelection) {
    // Split at the dots this gives "0", "abc", "3", an empty piece and "42". The unusable pieces
    // must not cost the player the valid "3".
    fz::Preferences::global().setString("unlockedMans", "0.abc.3..42");
    fz::Preferences::global().setString("manStyle", "3");
    ManStyleManager::resetForTests();
    EXPECT_EQ(ManStyleManager::instance().manID, "3");
}

// The end is exclusive: at 259199 seconds the offer still runs, at 259200 it is over. The last
// case is well inside the time, so only ownership can end it.
INSTANTIATE_TEST_SUITE_P(Clock, PromotionTest,
                         ::testing::Values(PromotionCase{false, 0, false, false},
                                           PromotionCase{true, 0, false, true},
                                           PromotionCase{true, 259199, false, true},
                                           PromotionCase{true, 259200, false, false},
                                           PromotionCase{true, 10, true, false}));

}  // namespace
}  // namespace fizzle
