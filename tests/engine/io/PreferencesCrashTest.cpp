#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "tests/engine/io/PreferencesTestUtil.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

int valueOf(int index) {
    return index * 7 + 1;
}

// A child sets k0, k1, ... and reports each index on the pipe once its set has returned. The
// parent kills it with SIGKILL partway; every reported key must be there afterwards.
TEST(PreferencesCrashTest, KillNineLosesNoCommittedValue) {
    constexpr int kKillAfter = 60;
    constexpr int kMaxKeys = 100000;
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "preferences.db";
    {
        Preferences seed(file);  // an existing store, as after earlier runs
        seed.setString("manStyle", "3");
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        Preferences prefs(file);
        for (int i = 0; i < kMaxKeys; ++i) {
            prefs.setInt("k" + std::to_string(i), valueOf(i));
            prefs.setString("last", std::to_string(i));
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int lastCommitted = -1;
    int index = 0;
    while (::read(pipeFds[0], &index, sizeof index) == sizeof index) {
        lastCommitted = index;
        if (index == kKillAfter) ::kill(child, SIGKILL);
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran to its end before the kill";
    ASSERT_GE(lastCommitted, kKillAfter);

    LogCapture capture;
    Preferences reopened(file);
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
    EXPECT_EQ(reopened.getString("manStyle", ""), "3");
    for (int i = 0; i <= lastCommitted; ++i)
        ASSERT_EQ(reopened.getInt("k" + std::to_string(i), -1), valueOf(i)) << "k" << i;
    // The set after the last report may or may not have landed, but never half.
    int last = std::stoi(reopened.getString("last", "-1"));
    EXPECT_GE(last, lastCommitted);
    EXPECT_LE(last, lastCommitted + 1);
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

// A full disk: the run keeps every value it set, and the next write that fits saves them all.
TEST(PreferencesCrashTest, WritesThatFailKeepTheirValuesForTheRunAndAreRetried) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "preferences.db";
    int code = test::exitCodeInChild([&] {
        Preferences prefs(file);
        prefs.setInt("coin", 1);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = 16 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
        {
            LogCapture capture;
            for (int i = 0; i < 200; ++i)
                prefs.setString("big" + std::to_string(i), std::string(500, 'x'));
            prefs.setInt("coin", 99);
            if (!capture.contains("could not save")) return 10;
        }
        if (prefs.getInt("coin", 0) != 99) return 11;
        if (prefs.getString("big199", "") != std::string(500, 'x')) return 12;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        prefs.setInt("HintCount", 2);  // fits again: retries what failed
        return 0;
    });
    ASSERT_EQ(code, 0);
    Preferences reopened(file);
    EXPECT_EQ(reopened.getInt("coin", 0), 99);
    EXPECT_EQ(reopened.getInt("HintCount", 0), 2);
    EXPECT_EQ(reopened.getString("big0", ""), std::string(500, 'x'));
    EXPECT_EQ(reopened.getString("big199", ""), std::string(500, 'x'));
}

// The file may grow by at most `bytes` more from now on (0 lifts the limit); a write past it
// fails as on a full disk.
void limitFileGrowth(const std::filesystem::path& file, std::uintmax_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    std::error_code error;
    std::uintmax_t size = 0;
    for (std::string_view suffix : {"", "-wal"}) {
        std::filesystem::path part = file;
        part += std::string(suffix);
        size = std::max(size, std::filesystem::file_size(part, error) * !error);
    }
    limit.rlim_cur = bytes == 0 ? limit.rlim_max : static_cast<rlim_t>(size + bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Fills what room is left, so that the next write of any size fails.
void fill(Preferences& prefs) {
    for (int i = 0; i < 64; ++i)
        prefs.setString("filler" + std::to_string(i), std::string(900, 'f'));
}

// A key whose save failed and that is saved again once there is room reads the newer value,
// in the run and after reopening: the retry of the old one must not write over it.
TEST(PreferencesCrashTest, ASaveAfterAFailedOneOfTheSameKeyKeepsTheNewerValue) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "preferences.db";
    int code = test::exitCodeInChild([&] {
        Preferences prefs(file);
        prefs.setInt("coin", 10);
        limitFileGrowth(file, 4096);
        fill(prefs);
        prefs.setInt("coin", 99);
        limitFileGrowth(file, 0);
        prefs.setInt("coin", 120);
        prefs.setInt("HintCount", 3);  // and a write after it retries what is still queued
        return prefs.getInt("coin", 0) == 120 ? 0 : 10;
    });
    ASSERT_EQ(code, 0);
    Preferences reopened(file);
    EXPECT_EQ(reopened.getInt("coin", 0), 120);
    EXPECT_EQ(reopened.getInt("HintCount", 0), 3);
}

// The disk fills and frees again and again while coins change: the run always reads the
// last value set, and once there is room again the file holds it too.
TEST(PreferencesCrashTest, ADiskThatFillsAndFreesAgainAndAgainAlwaysKeepsTheLastValue) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "preferences.db";
    constexpr int kRounds = 40;
    int code = test::exitCodeInChild([&] {
        Preferences prefs(file);
        int coins = 0;
        for (int round = 0; round < kRounds; ++round) {
            bool full = round % 3 != 2;
            limitFileGrowth(file, full ? 2048 : 0);
            if (full) fill(prefs);
            for (int change = 0; change < 3; ++change) {
                coins += 7 * round + change;
                prefs.setInt("coin", coins);
                if (prefs.getInt("coin", -1) != coins) return 10 + round;
            }
        }
        limitFileGrowth(file, 0);
        prefs.setInt("HintCount", 1);
        return prefs.getInt("coin", -1) == coins ? 0 : 9;
    });
    ASSERT_EQ(code, 0);
    int expected = 0;
    for (int round = 0; round < kRounds; ++round)
        for (int change = 0; change < 3; ++change) expected += 7 * round + change;
    Preferences reopened(file);
    EXPECT_EQ(reopened.getInt("coin", -1), expected);
}

// A store that can only be read keeps the player's progress for the run, in memory.
TEST(PreferencesCrashTest, AReadOnlyFileIsCopiedIntoMemory) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "preferences.db";
    {
        Preferences seed(file);
        seed.setInt("coin", 250);
    }
    std::string before = *files::readAllText(file);
    ::chmod(dir.path().c_str(), 0555);
    ::chmod(file.c_str(), 0444);
    int code = test::exitCodeInChild([&] {
        // Root may write anywhere; drop to an ordinary user so the modes hold.
        if (::geteuid() == 0 && ::setuid(65534) != 0) return 20;
        LogCapture capture;
        Preferences prefs(file);
        if (prefs.isPersistent()) return 21;
        if (!capture.contains("in memory")) return 22;
        if (prefs.getInt("coin", 0) != 250) return 23;
        prefs.setInt("coin", 300);
        return prefs.getInt("coin", 0) == 300 ? 0 : 24;
    });
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(files::readAllText(file), before);
}

}  // namespace
}  // namespace fz
