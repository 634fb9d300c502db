#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Preferences.h"

namespace fizzle {

// The only gateway to stored player progress: one getter and one setter per fact, each bound to
// one fixed key of the global preferences store, read and written at the moment of the call.
// Setters store what they are given; getters read a value the game never stores (a damaged or
// hand-edited store: negative coins, 5 stars, a clock before 1970) as the nearest sane one and
// log it once, so every caller sees counts >= 0, stars 0..3, clocks from 1970 to the year 9999
// (else 0, never set), and hero "0" owned. A clock ahead of now is kept: the device clock was
// set back, and its readers take it as "not yet due" or "nothing accrued".
class PrefManager {
public:
    // Keeps a read-modify-write, or a run of sets that belong together, whole: it lands in the
    // store at once, or, when the save fails, is kept for the run and saved together later.
    using Transaction = fz::Preferences::Transaction;

    // Level-complete dialogs since the last interstitial; per run, never stored.
    static inline int gameCount = 0;

    // The store's health, for telling the player (see ProgressNotice): values set that have not
    // reached the file yet, saving them again, whether nothing outlives this run, and what a
    // damaged store kept (once).
    static bool hasUnsaved();
    static void retryUnsaved();
    static bool isMemoryOnly();
    static std::optional<fz::Preferences::Salvage> takeSalvage();

    // Whether the game keeps this key's value as text (a hero, a language, a clock); every
    // other key holds an integer.
    static bool isTextKey(std::string_view key);

    static int getLevelPassed();
    static void setLevelPassed(int passedLevels);

    static int getStar(int sectionIndex, int level);
    static void setStar(int sectionIndex, int level, int star);

    static int getUnlockLevel(int sectionIndex);
    static void setUnlockLevel(int sectionIndex, int level);

    static int getLastSectionUnlocked();
    static void setLastSectionUnlocked(int section);

    static bool isBgMusiceEnable();
    static void setBgMusiceEnable(bool on);

    static bool isSoundEnable();
    static void setSoundEnable(bool enable);

    // Asks for privacy consent again at the next start.
    static void setPrivacyPolicyKey();
    // "PRIVACYPPSKEY": 1 (the default) asks for consent; any other value means it was given.
    static int getPrivacyPolicyKey();
    // Consent given: stores 0.
    static void setPrivacyPolicyAccepted();

    static int getHintCount();
    static void setHintCount(int hintCount);

    static int getCoin();
    static void setCoin(int coin);

    // Clock in hours at the last daily-reward claim; the setter stores the current clock.
    static double getLastDailyRewardClaim();
    static void setLastDailyRewardClaim();

    static int getDailyRewardClaimCount();
    static void setDailyRewardClaimCount(int count);  // above 15 wraps to 0

    static std::string getManStyle();
    static void setManStyle(std::string_view id);

    // Owned heroes in stored order, "0" first; unlockMan adds an id not yet owned.
    static std::vector<std::string> getUnlockedMan();
    static void unlockMan(std::string_view id);

    static int getVideoWatchedCount();
    static void setVideoWatchedCount(int count);

    static void setHintUsed();

    static bool isLotteryUsed();
    static void setLotteryUsed();

    static bool isWinHandShowed();
    static void setWinHandShowed();

    static int getLotteryCount();
    static void setLotteryCount(int count);

    // Clock in seconds when the hero promotion began; the setter keeps the first value. Kept in
    // 64 bits; a value stored in 32 bits by an earlier version reads as itself.
    static std::int64_t getManPromoteBeginTime();
    static void setManPromoteBeginTime();

    static int getManPromoteShowCount();
    static void setManPromoteShowCount(int count);

    // Chosen language code; empty when never chosen.
    static std::string getLocalizetion();
    static void setLocalization(std::string_view lan);

    static bool isPromoteManUnlocked();
    static void setPromoteManUnlocked();
    // The promotion's 72 hours were seen to have passed: it never runs again, whatever the
    // clock says later ("ManPromoteEnded", 1/0).
    static bool isManPromoteEnded();
    static void setManPromoteEnded();

    // Today's value of the collect-stars offer; each local day has its own key.
    static int getCollectStarShowCount();
    static void setCollectStarShowCount(int count);

    // Clock in seconds with fraction when idle gold began; the setter stores the current clock.
    static double getTimeGoldBeginTime();
    static void setTimeGoldBeginTime();
};

}  // namespace fizzle
