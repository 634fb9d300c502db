#include <gtest/gtest.h>
#include <time.h>

#include <climits>
#include <functional>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/PrefManager.h"
#include "game/core/TimeUtil.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using namespace std::chrono;

// Each test starts from a fresh install: an empty store, UTC, and a clock the test sets.
class PrefManagerTest : public ::testing::Test {
protected:
    PrefManagerTest() {
        fz::Preferences::resetGlobal();
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        at(sys_days(year(2024) / May / 1) + hours(9));
    }
    // The clock function captures this, so it has to be taken out before the fixture is gone.
    ~PrefManagerTest() override {
        TimeUtil::resetClock();
        fz::Preferences::resetGlobal();
    }

    void at(system_clock::time_point utc) {
        now_ = utc;
        // The function reads now_ through this instead of holding a copy. The new time comes in by
        // value, so a call such as at(now_ + hours(5)) can build on the current one.
        TimeUtil::setClockForTests([this] { return now_; });
    }
    // Goes past PrefManager's defaults, limits and corrections to show what is really stored, or
    // to plant values its setters would not write.
    static fz::Preferences& raw() { return fz::Preferences::global(); }

    system_clock::time_point now_;
};

TEST_F(PrefManagerTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(PrefManager::getStar(0, 0), 0);
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 0);
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 0);
    EXPECT_EQ(PrefManager::getLevelPassed(), 0);
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_EQ(raw().getInt("PRIVACYPPSKEY", 1), 1);
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
    EXPECT_EQ(PrefManager::getLocalizetion(), "");
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 0);
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), 0.0);
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0);
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 0);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 0);
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 0);
    EXPECT_EQ(PrefManager::getLotteryCount(), 0);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    EXPECT_FALSE(PrefManager::isLotteryUsed());
    EXPECT_FALSE(PrefManager::isWinHandShowed());
    EXPECT_FALSE(PrefManager::isPromoteManUnlocked());
}

// Each setter writes exactly its key, with the value its getter reads back.
TEST_F(PrefManagerTest, IntegerFactsUseTheirExactKeys) {
    // Flags are turned into int so that one table fits all: stored is both the raw value and what
    // the getter must return. The key may contain the arguments, as in setStar(2, 14, 3), which
    // stores 3 under levelStar_2_14.
    struct Case {
        std::function<void()> set;
        std::function<int()> get;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {[] { PrefManager::setLevelPassed(17); }, [] { return PrefManager::getLevelPassed(); },
         "LevelPassed", 17},
        {[] { PrefManager::setStar(2, 14, 3); }, [] { return PrefManager::getStar(2, 14); },
         "levelStar_2_14", 3},
        {[] { PrefManager::setUnlockLevel(3, 5); }, [] { return PrefManager::getUnlockLevel(3); },
         "unlockLevel_3", 5},
        {[] { PrefManager::setLastSectionUnlocked(4); },
         [] { return PrefManager::getLastSectionUnlocked(); }, "LastSectionUnlocked", 4},
        {[] { PrefManager::setBgMusiceEnable(false); },
         [] { return int(PrefManager::isBgMusiceEnable()); }, "BgMusiceEnable", 0},
        {[] { PrefManager::setSoundEnable(false); },
         [] { return int(PrefManager::isSoundEnable()); }, "SoundEnable", 0},
        {[] { PrefManager::setHintCount(6); }, [] { return PrefManager::getHintCount(); },
         "HintCount", 6},
        {[] { PrefManager::setCoin(40); }, [] { return PrefManager::getCoin(); }, "coin", 40},
        {[] { PrefManager::setDailyRewardClaimCount(9); },
         [] { return PrefManager::getDailyRewardClaimCount(); }, "DailyRewardClaimCount", 9},
        {[] { PrefManager::setVideoWatchedCount(2); },
         [] { return PrefManager::getVideoWatchedCount(); }, "VideoWatchedCount", 2},
        {[] { PrefManager::setLotteryUsed(); }, [] { return int(PrefManager::isLotteryUsed()); },
         "LotteryUsed", 1},
        {[] { PrefManager::setWinHandShowed(); },
         [] { return int(PrefManager::isWinHandShowed()); }, "WinHandShowed", 1},
        {[] { PrefManager::setLotteryCount(8); }, [] { return PrefManager::getLotteryCount(); },
         "LotteryCount", 8},
        {[] { PrefManager::setManPromoteShowCount(3); },
         [] { return PrefManager::getManPromoteShowCount(); }, "ManPromoteShowCount", 3},
        {[] { PrefManager::setPromoteManUnlocked(); },
         [] { return int(PrefManager::isPromoteManUnlocked()); }, "PromoteManUnlocked", 1},
    };
    for (const Case& c : cases) {
        c.set();
        // No row stores -999, so a missing key or one with another name shows up as that number.
        // The rows share one store, which works because no two use the same key.
        EXPECT_EQ(raw().getInt(c.key, -999), c.stored) << c.key;
        EXPECT_EQ(c.get(), c.stored) << c.key;
    }
}

TEST_F(PrefManagerTest, FlagsWithoutGettersStoreOne) {
    raw().setInt("PRIVACYPPSKEY", 0);  // consent given
    PrefManager::setPrivacyPolicyKey();
    EXPECT_EQ(raw().getInt("PRIVACYPPSKEY", -1), 1);
    PrefManager::setHintUsed();
    EXPECT_EQ(raw().getInt("HintUsed", -1), 1);
}

// The flag runs opposite to what its name may suggest: 1 means that consent is still to be asked
// for, 0 that it was given. An absent key counts as 1.
TEST_F(PrefManagerTest, PrivacyConsentIsPendingUntilAccepted) {
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 1) << "a fresh store asks for consent";
    PrefManager::setPrivacyPolicyAccepted();
    EXPECT_EQ(raw().getInt("PRIVACYPPSKEY", -1), 0);
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 0);
    PrefManager::setPrivacyPolicyKey();
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 1);
}

TEST_F(PrefManagerTest, StringFactsUseTheirExactKeys) {
    PrefManager::setManStyle("12");
    // Setter and getter spell the word differently but share the key Localization_lan.
    PrefManager::setLocalization("ChineseTraditional");
    EXPECT_EQ(raw().getString("manStyle", ""), "12");
    EXPECT_EQ(PrefManager::getManStyle(), "12");
    EXPECT_EQ(raw().getString("Localization_lan", ""), "ChineseTraditional");
    EXPECT_EQ(PrefManager::getLocalizetion(), "ChineseTraditional");
}

TEST_F(PrefManagerTest, MusicIsOnOnlyForOneWhileOtherFlagsAreAnyNonZero) {
    // The value 2 tells the two rules apart: the music getter compares with 1, while the sound
    // getter accepts anything but 0.
    raw().setInt("BgMusiceEnable", 2);
    raw().setInt("SoundEnable", 2);
    raw().setInt("LotteryUsed", -1);
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    PrefManager::setBgMusiceEnable(true);
    EXPECT_EQ(raw().getInt("BgMusiceEnable", -1), 1);
}

TEST_F(PrefManagerTest, UnlockManAppendsOnlyHeroesNotYetOwned) {
    // "0" is already in the default list, so nothing is written and the key stays absent. The
    // first new hero then stores the default along with it, and the repeated "7" adds nothing,
    // which gives "0.7.12".
    PrefManager::unlockMan("0");
    EXPECT_EQ(raw().hasKey("unlockedMans"), false);
    PrefManager::unlockMan("7");
    PrefManager::unlockMan("7");
    PrefManager::unlockMan("12");
    EXPECT_EQ(raw().getString("unlockedMans", ""), "0.7.12");
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "7", "12"}));
    PrefManager::unlockMan("1");  // a prefix of "12" is still a different hero
    EXPECT_EQ(PrefManager::getUnlockedMan().back(), "1");
}

TEST_F(PrefManagerTest, UnlockedListKeepsEmptyPieces) {
    raw().setString("unlockedMans", "0..3.");
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "", "3", ""}));
}

TEST_F(PrefManagerTest, DailyRewardClaimCountWrapsAboveFifteen) {
    struct Case {
        int given, stored;
    };
    // A negative count is stored as given but reads as the cycle's start.
    for (Case c : {Case{0, 0}, Case{15, 15}, Case{16, 0}, Case{1000, 0}, Case{-2, 0}}) {
        // The wrap belongs to the setter: 15 is kept and 16 is stored as 0. The getter only
        // limits, so a raw value far above 15 reads as 15, not 0, as a later test shows.
        PrefManager::setDailyRewardClaimCount(c.given);
        EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), c.stored) << c.given;
    }
    EXPECT_EQ(raw().getInt("DailyRewardClaimCount", 0), -2);
}

TEST_F(PrefManagerTest, PromoteBeginTimeKeepsTheFirstValue) {
    PrefManager::setManPromoteBeginTime();
    const std::int64_t first = TimeUtil::GetCurrentTime();
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), first);
    at(now_ + hours(5));
    PrefManager::setManPromoteBeginTime();
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), first);
}

TEST_F(PrefManagerTest, ClockValuesAreStoredAsDecimalTextAndReadBackExactly) {
    at(now_ + milliseconds(123));
    PrefManager::setLastDailyRewardClaim();
    PrefManager::setTimeGoldBeginTime();
    const double hoursNow = TimeUtil::GetCurrentTimeInHours();
    const double secondsNow = TimeUtil::GetCurrentTimeInDouble();
    // Exact comparison of doubles works here because the clock stands still and the text keeps
    // enough digits to give the same double back.
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), hoursNow);
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), secondsNow);
    EXPECT_EQ(std::stod(raw().getString("LastDailyRewardClaim", "")), hoursNow);
    EXPECT_EQ(raw().getString("TimeGoldBeginTime", ""), "1714554000.123");
}

TEST_F(PrefManagerTest, ClockTextThatIsNotOneNumberReadsZero) {
    struct Case {
        const char* text;
        double value;
    };
    // The whole text has to be one finite number. Spaces around it, a plus sign and an exponent
    // are accepted, but "12abc" is not cut down to 12, and "482001,25" does not read as 482001.
    for (Case c : {Case{"482001.25", 482001.25}, Case{"+3", 3.0}, Case{" 7.5 ", 7.5},
                   Case{"1e3", 1000.0}, Case{"482001,25", 0.0}, Case{"abc", 0.0},
                   Case{"12abc", 0.0}, Case{"", 0.0}, Case{"nan", 0.0}, Case{"inf", 0.0}}) {
        raw().setString("TimeGoldBeginTime", c.text);
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), c.value) << '"' << c.text << '"';
    }
    raw().setInt("LastDailyRewardClaim", 5);  // wrong type reads as never set
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), 0.0);
}

// In the TZ text JST-9 means nine hours ahead of UTC, since POSIX counts the offset westwards.
TEST_F(PrefManagerTest, CollectStarCountStartsAtZeroEachLocalDay) {
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    const sys_days may1 = sys_days(year(2024) / May / 1);
    at(may1 + hours(14));  // 23:00 in Tokyo
    PrefManager::setCollectStarShowCount(3);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 3);
    // Taken before the clock moves on, because the key carries the number of the local day and the
    // old key is needed again below.
    const int day = TimeUtil::GetCurrentTimeInDays();
    EXPECT_EQ(raw().getInt("CollectStarShowCount_" + std::to_string(day), 0), 3);

    // It is now 2 May in Tokyo but still 1 May in UTC, so a count kept by UTC day would read 3
    // here. The old count stays under its own key.
    at(may1 + hours(15));  // local midnight
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    EXPECT_EQ(raw().getInt("CollectStarShowCount_" + std::to_string(day), 0), 3);
}

// Values the game never stores (a damaged or hand-edited store) read as the nearest sane one.
TEST_F(PrefManagerTest, OutOfRangeIntegersReadAsTheNearestSaneValue) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> get;
        int read;
    };
    const auto coin = [] { return PrefManager::getCoin(); };
    const auto star = [] { return PrefManager::getStar(0, 0); };
    // Stars are held between 0 and 3 and the reward count to at most 15. Coins may go up to
    // INT_MAX, and the remaining rows test only negative values, which read as 0.
    const Case cases[] = {
        {"coin", -1, coin, 0},
        {"coin", INT_MIN, coin, 0},
        {"coin", INT_MAX, coin, INT_MAX},
        {"HintCount", -5, [] { return PrefManager::getHintCount(); }, 0},
        {"levelStar_0_0", -5, star, 0},
        {"levelStar_0_0", 4, star, 3},
        {"levelStar_0_0", INT_MAX, star, 3},
        {"unlockLevel_0", -5, [] { return PrefManager::getUnlockLevel(0); }, 0},
        {"LastSectionUnlocked", INT_MIN, [] { return PrefManager::getLastSectionUnlocked(); }, 0},
        {"LevelPassed", -5, [] { return PrefManager::getLevelPassed(); }, 0},
        {"DailyRewardClaimCount", INT_MAX, [] { return PrefManager::getDailyRewardClaimCount(); },
         15},
        {"VideoWatchedCount", -1, [] { return PrefManager::getVideoWatchedCount(); }, 0},
        {"LotteryCount", -5, [] { return PrefManager::getLotteryCount(); }, 0},
        {"ManPromoteShowCount", -5, [] { return PrefManager::getManPromoteShowCount(); }, 0},
    };
    for (const Case& c : cases) {
        raw().setInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.read) << c.key << "=" << c.stored;
        EXPECT_EQ(raw().getInt(c.key, 0), c.stored) << "a read never writes";
    }
}

TEST_F(PrefManagerTest, StarTotalsOfHostileValuesStayInRange) {
    raw().setInt("levelStar_0_0", INT_MAX);
    raw().setInt("levelStar_0_1", INT_MAX);
    // Summed as the catalog sums them: no overflow, no more than three a level.
    EXPECT_EQ(PrefManager::getStar(0, 0) + PrefManager::getStar(0, 1), 6);
}

TEST_F(PrefManagerTest, ABadValueIsLoggedOncePerRun) {
    fz::LogCapture log;
    // The unusual number marks the line to look for. The capture has to be in place before the
    // first read, since only that one logs.
    raw().setInt("coin", -12345);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PrefManager::getCoin(), 0);
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("-12345") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A clock ahead of now is the device clock set back and is kept, however far ahead; only a
// value no clock can read (before 1970, past the year 9999, not a number) reads as never set.
TEST_F(PrefManagerTest, ClocksAheadOfNowAreKeptAndOnlyImpossibleOnesReadAsNeverSet) {
    const double nowSeconds = TimeUtil::GetCurrentTimeInDouble();
    const double nowHours = TimeUtil::GetCurrentTimeInHours();
    struct Case {
        double offsetHours;  // from now
        bool kept;
    };
    for (Case c : {Case{-30000, true}, Case{-1, true}, Case{5, true}, Case{25, true},
                   Case{24 * 365, true}, Case{24 * 365 * 10, true}, Case{-nowHours - 1, false}}) {
        const double hoursText = nowHours + c.offsetHours;
        const double secondsText = nowSeconds + c.offsetHours * 3600;
        raw().setString("LastDailyRewardClaim", fmt::format("{}", hoursText));
        raw().setString("TimeGoldBeginTime", fmt::format("{}", secondsText));
        raw().setInt("ManPromoteBeginTime", static_cast<int>(secondsText));
        EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), c.kept ? hoursText : 0.0)
            << c.offsetHours;
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), c.kept ? secondsText : 0.0) << c.offsetHours;
        EXPECT_EQ(PrefManager::getManPromoteBeginTime(), c.kept ? static_cast<int>(secondsText) : 0)
            << c.offsetHours;
    }
    for (const char* impossible : {"1e300", "-1", "2.6e11", "nan", "inf", "abc"}) {
        raw().setString("LastDailyRewardClaim", impossible);
        raw().setString("TimeGoldBeginTime", impossible);
        EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), 0.0) << impossible;
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0.0) << impossible;
    }
    raw().setInt("ManPromoteBeginTime", -5);
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 0);
}

// Past January 2038 a clock in seconds no longer fits 32 bits: the promotion's start is kept
// in 64, and one stored in 32 bits by an earlier version still reads.
TEST_F(PrefManagerTest, APromotionBeganPast2038IsKeptAndAnOldOneStillReads) {
    raw().setInt("ManPromoteBeginTime", 2'000'000'000);
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 2'000'000'000);
    raw().setInt("ManPromoteBeginTime", 0);
    at(sys_days(year(2040) / June / 1));
    PrefManager::setManPromoteBeginTime();
    EXPECT_GT(PrefManager::getManPromoteBeginTime(), std::int64_t{INT_MAX});
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), TimeUtil::GetCurrentTime());
}

TEST_F(PrefManagerTest, APromotionBeginTimeAheadOfTheClockIsKeptWhenSetAgain) {
    const int ahead = static_cast<int>(TimeUtil::GetCurrentTime()) + 3 * 24 * 3600;
    raw().setInt("ManPromoteBeginTime", ahead);
    PrefManager::setManPromoteBeginTime();
    EXPECT_EQ(raw().getInt("ManPromoteBeginTime", 0), ahead);
}

TEST_F(PrefManagerTest, TheDefaultHeroIsOwnedWhateverTheListSays) {
    struct Case {
        const char* text;
        std::vector<std::string> owned;
    };
    // A missing "0" is put in front, so the empty text, which is one empty piece, becomes two
    // entries. In "3.0" it is already there, and the order stays as stored.
    const Case cases[] = {
        {"", {"0", ""}},
        {".", {"0", "", ""}},
        {"7.junk", {"0", "7", "junk"}},
        {"3.0", {"3", "0"}},
    };
    for (const Case& c : cases) {
        raw().setString("unlockedMans", c.text);
        EXPECT_EQ(PrefManager::getUnlockedMan(), c.owned) << '"' << c.text << '"';
    }
    // The next unlock stores the list with the default hero back in it.
    raw().setString("unlockedMans", "7.junk");
    PrefManager::unlockMan("4");
    EXPECT_EQ(raw().getString("unlockedMans", ""), "0.7.junk.4");
    raw().setString("unlockedMans", "0..3.");
    // The pieces "0", "", "3", "" and the new "4", joined by dots, give the double dot before the
    // 4.
    PrefManager::unlockMan("4");
    EXPECT_EQ(raw().getString("unlockedMans", ""), "0..3..4") << "a sound list is kept as is";
}

TEST_F(PrefManagerTest, EverySetIsInTheFileAtOnce) {
    fz::test::TempDir dir;
    ASSERT_TRUE(fz::Preferences::openGlobal(dir.path()));
    PrefManager::setCoin(77);
    PrefManager::unlockMan("5");
    // A second store object opened on the same file shares no memory with the first, so both
    // values must already have been written.
    fz::Preferences other(dir.path() / "preferences.db");
    EXPECT_EQ(other.getInt("coin", 0), 77);
    EXPECT_EQ(other.getString("unlockedMans", ""), "0.5");
}

}  // namespace
}  // namespace fizzle
