#include <gtest/gtest.h>
#include <time.h>

#include <functional>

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
    ~PrefManagerTest() override {
        TimeUtil::resetClock();
        fz::Preferences::resetGlobal();
    }

    void at(system_clock::time_point utc) {
        now_ = utc;
        TimeUtil::setClockForTests([this] { return now_; });
    }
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
        {[] { PrefManager::setCoin(-40); }, [] { return PrefManager::getCoin(); }, "coin", -40},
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
    PrefManager::setLocalization("ChineseTraditional");
    EXPECT_EQ(raw().getString("manStyle", ""), "12");
    EXPECT_EQ(PrefManager::getManStyle(), "12");
    EXPECT_EQ(raw().getString("Localization_lan", ""), "ChineseTraditional");
    EXPECT_EQ(PrefManager::getLocalizetion(), "ChineseTraditional");
}

TEST_F(PrefManagerTest, MusicIsOnOnlyForOneWhileOtherFlagsAreAnyNonZero) {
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
    for (Case c : {Case{0, 0}, Case{15, 15}, Case{16, 0}, Case{1000, 0}, Case{-2, -2}}) {
        PrefManager::setDailyRewardClaimCount(c.given);
        EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), c.stored) << c.given;
    }
}

TEST_F(PrefManagerTest, PromoteBeginTimeKeepsTheFirstValue) {
    PrefManager::setManPromoteBeginTime();
    const int first = TimeUtil::GetCurrentTime();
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
    for (Case c : {Case{"482001.25", 482001.25}, Case{"+3", 3.0}, Case{" 7.5 ", 7.5},
                   Case{"1e3", 1000.0}, Case{"482001,25", 0.0}, Case{"abc", 0.0},
                   Case{"12abc", 0.0}, Case{"", 0.0}, Case{"nan", 0.0}, Case{"inf", 0.0}}) {
        raw().setString("TimeGoldBeginTime", c.text);
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), c.value) << '"' << c.text << '"';
    }
    raw().setInt("LastDailyRewardClaim", 5);  // wrong type reads as never set
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), 0.0);
}

TEST_F(PrefManagerTest, CollectStarCountStartsAtZeroEachLocalDay) {
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    const sys_days may1 = sys_days(year(2024) / May / 1);
    at(may1 + hours(14));  // 23:00 in Tokyo
    PrefManager::setCollectStarShowCount(3);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 3);
    const int day = TimeUtil::GetCurrentTimeInDays();
    EXPECT_EQ(raw().getInt("CollectStarShowCount_" + std::to_string(day), 0), 3);

    at(may1 + hours(15));  // local midnight
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    EXPECT_EQ(raw().getInt("CollectStarShowCount_" + std::to_string(day), 0), 3);
}

TEST_F(PrefManagerTest, EverySetIsInTheFileAtOnce) {
    fz::test::TempDir dir;
    ASSERT_TRUE(fz::Preferences::openGlobal(dir.path()));
    PrefManager::setCoin(77);
    PrefManager::unlockMan("5");
    fz::Preferences other(dir.path() / "preferences.db");
    EXPECT_EQ(other.getInt("coin", 0), 77);
    EXPECT_EQ(other.getString("unlockedMans", ""), "0.5");
}

}  // namespace
}  // namespace fizzle
