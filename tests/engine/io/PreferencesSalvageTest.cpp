// A damaged, locked or read-only store: what the player keeps and how a save waits.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "tests/engine/io/PreferencesTestUtil.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class PreferencesSalvageTest : public ::testing::Test {
protected:
    std::filesystem::path dbFile() const { return dir_.path() / "preferences.db"; }

    // A store with coins and 300 level results, closed whole (no log beside it).
    void writeProgress() {
        Preferences prefs(dbFile());
        prefs.setInt("coin", 1234);
        for (int i = 0; i < kLevels; ++i) prefs.setString(levelKey(i), std::string(64, 'v'));
    }
    static std::string levelKey(int i) { return "level_" + std::to_string(i); }

    // A page of the file, by the name of the b-tree it belongs to: the first, or the middle
    // one of its leaves.
    long long pageOf(const char* btree, bool middleLeaf) {
        std::string where = std::string("name = '") + btree + "'";
        if (middleLeaf) where += " AND pagetype = 'leaf'";
        long long count =
            test::queryNumber(dbFile(), ("SELECT count(*) FROM dbstat WHERE " + where).c_str());
        std::string pick = "SELECT pageno FROM dbstat WHERE " + where + " ORDER BY pageno" +
                           " LIMIT 1 OFFSET " + std::to_string(middleLeaf ? count / 2 : 0);
        return test::queryNumber(dbFile(), pick.c_str());
    }
    // Rot in a page's header (its cell count): SQLite can no longer walk that page.
    void rotPageHeader(long long page) {
        test::flipByte(dbFile(), test::pageOffset(dbFile(), page) + (page == 1 ? 100 : 0) + 3);
    }

    static constexpr int kLevels = 300;
    test::TempDir dir_;
};

// The key index is damaged but every row is still there: all of it is kept in a fresh store,
// the damaged file is kept aside, and the report says nothing was lost.
TEST_F(PreferencesSalvageTest, ADamagedKeyIndexLosesNothing) {
    writeProgress();
    rotPageHeader(pageOf("sqlite_autoindex_prefs_1", false));

    LogCapture capture;
    Preferences prefs(dbFile());
    EXPECT_TRUE(capture.contains("was damaged"));
    EXPECT_EQ(prefs.getInt("coin", 0), 1234);
    for (int i = 0; i < kLevels; ++i) ASSERT_TRUE(prefs.hasKey(levelKey(i))) << i;
    std::optional<Preferences::Salvage> salvage = prefs.takeSalvage();
    ASSERT_TRUE(salvage);
    EXPECT_EQ(salvage->kept.size(), kLevels + 1u);
    EXPECT_TRUE(salvage->lost.empty());
    EXPECT_FALSE(salvage->lostUnknown);
    EXPECT_TRUE(files::exists(salvage->movedTo));
    EXPECT_FALSE(prefs.takeSalvage()) << "told once";
    EXPECT_EQ(test::integrityCheck(dbFile()), "ok");
}

// A damaged leaf of the table: every row on the other leaves is kept, whichever side of it
// they lie on, and the rows lost are named by the key index.
TEST_F(PreferencesSalvageTest, ADamagedTablePageKeepsEveryOtherRowAndNamesTheLostOnes) {
    writeProgress();
    rotPageHeader(pageOf("prefs", true));

    Preferences prefs(dbFile());
    std::optional<Preferences::Salvage> salvage = prefs.takeSalvage();
    ASSERT_TRUE(salvage);
    EXPECT_FALSE(salvage->lostUnknown);
    ASSERT_FALSE(salvage->lost.empty());
    EXPECT_EQ(salvage->kept.size() + salvage->lost.size(), kLevels + 1u);
    std::set<std::string> lost(salvage->lost.begin(), salvage->lost.end());
    bool firstKept = false, lastKept = false;
    for (int i = 0; i < kLevels; ++i) {
        bool kept = prefs.hasKey(levelKey(i));
        EXPECT_NE(kept, lost.count(levelKey(i)) == 1) << i;
        if (i == 0) firstKept = kept;
        if (i == kLevels - 1) lastKept = kept;
    }
    EXPECT_TRUE(firstKept && lastKept) << "rows before and after the damaged page";
    EXPECT_EQ(prefs.getInt("coin", 0), 1234);
}

// Rot in the key a row holds: the scan reads the row under a name the game never wrote, but
// the key index still knows the real key, and the row is kept under it.
TEST_F(PreferencesSalvageTest, ARowWhoseStoredKeyRottedIsKeptUnderTheKeyTheIndexKnows) {
    writeProgress();
    std::string bytes = *files::readAllText(dbFile());
    long long leafStart = test::pageOffset(dbFile(), pageOf("prefs", true));
    long long pageSize = test::queryNumber(dbFile(), "PRAGMA page_size");
    std::string page = bytes.substr(leafStart, pageSize);
    size_t at = page.find("level_");
    ASSERT_NE(at, std::string::npos);
    std::string key = page.substr(at, page.find("vvv", at) - at);          // "level_<n>" as stored
    test::flipByte(dbFile(), leafStart + static_cast<long long>(at) + 1);  // "l?vel_<n>"

    Preferences prefs(dbFile());
    ASSERT_TRUE(prefs.takeSalvage()) << "the index and the table disagree: damage";
    EXPECT_EQ(prefs.getString(key, ""), std::string(64, 'v')) << key;
}

TEST_F(PreferencesSalvageTest, AFileWithNothingReadableSaysItCouldNotTellWhatWasLost) {
    writeProgress();
    rotPageHeader(pageOf("prefs", false));  // the table's root: no row can be reached
    rotPageHeader(pageOf("sqlite_autoindex_prefs_1", false));

    Preferences prefs(dbFile());
    std::optional<Preferences::Salvage> salvage = prefs.takeSalvage();
    ASSERT_TRUE(salvage);
    EXPECT_TRUE(salvage->kept.empty());
    EXPECT_TRUE(salvage->lostUnknown);
    EXPECT_TRUE(prefs.isPersistent());
}

// A crash left the write-ahead log without its shared-memory file, and the folder can only be
// read now: what the log holds is read too.
TEST_F(PreferencesSalvageTest, AReadOnlyFolderAfterACrashReadsTheLogToo) {
    int written = test::exitCodeInChild([&] {
        Preferences prefs(dbFile());
        prefs.setInt("coin", 10);
        prefs.setInt("levelStar_0_0", 3);  // in the log, not yet folded into the file
        ::_exit(0);                        // no clean close: the log stays
        return 1;
    });
    ASSERT_EQ(written, 0);
    ASSERT_TRUE(files::exists(dir_.path() / "preferences.db-wal"));
    std::filesystem::remove(dir_.path() / "preferences.db-shm");
    ::chmod(dir_.path().c_str(), 0555);
    int code = test::exitCodeInChild([&] {
        if (::geteuid() == 0 && ::setuid(65534) != 0) return 20;
        Preferences prefs(dbFile());
        if (prefs.isPersistent() || !prefs.isMemoryOnly()) return 21;
        if (prefs.getInt("levelStar_0_0", 0) != 3) return 22;
        return prefs.getInt("coin", 0) == 10 ? 0 : 23;
    });
    ::chmod(dir_.path().c_str(), 0755);
    EXPECT_EQ(code, 0);
}

// Another program holds the write lock: a set does not wait for it, its value is kept for the
// run, and it is saved once the lock is gone.
TEST_F(PreferencesSalvageTest, ALockedFileKeepsTheValueAndSavesItOnceFree) {
    Preferences prefs(dbFile());
    prefs.setInt("coin", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    prefs.setInt("coin", 2);
    EXPECT_EQ(prefs.getInt("coin", 0), 2);
    EXPECT_TRUE(prefs.hasUnsaved());
    EXPECT_TRUE(capture.contains("could not save"));
    prefs.retryUnsaved();
    EXPECT_TRUE(prefs.hasUnsaved()) << "still locked";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    prefs.retryUnsaved();
    EXPECT_FALSE(prefs.hasUnsaved());
    EXPECT_EQ(Preferences(dbFile()).getInt("coin", 0), 2);
}

// A read-modify-write in one transaction lands whole; one whose commit fails keeps its values
// for the run and saves them all later.
TEST_F(PreferencesSalvageTest, ATransactionLandsWholeOrIsKeptWholeForLater) {
    Preferences prefs(dbFile());
    {
        Preferences::Transaction booking(prefs);
        prefs.setInt("unlockLevel_0", prefs.getInt("unlockLevel_0", 0) + 1);
        prefs.setInt("LevelPassed", prefs.getInt("LevelPassed", 0) + 1);
    }
    EXPECT_EQ(Preferences(dbFile()).getInt("LevelPassed", 0), 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Preferences::Transaction booking(prefs);
        prefs.setInt("unlockLevel_0", prefs.getInt("unlockLevel_0", 0) + 1);
        prefs.setInt("LevelPassed", prefs.getInt("LevelPassed", 0) + 1);
    }
    EXPECT_EQ(prefs.getInt("unlockLevel_0", 0), 2);
    EXPECT_EQ(prefs.getInt("LevelPassed", 0), 2);
    EXPECT_EQ(Preferences(dbFile()).getInt("LevelPassed", 0), 1) << "nothing landed half";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    prefs.retryUnsaved();
    Preferences reopened(dbFile());
    EXPECT_EQ(reopened.getInt("unlockLevel_0", 0), 2);
    EXPECT_EQ(reopened.getInt("LevelPassed", 0), 2);
}

TEST_F(PreferencesSalvageTest, SixtyFourBitValuesRoundTripAndThirtyTwoBitOnesStillRead) {
    {
        Preferences prefs(dbFile());
        prefs.setInt("ManPromoteBeginTime", 2'000'000'000);
        prefs.setInt64("later", 4'102'444'800);  // 2100-01-01
    }
    Preferences prefs(dbFile());
    EXPECT_EQ(prefs.getInt64("ManPromoteBeginTime", 0), 2'000'000'000);
    EXPECT_EQ(prefs.getInt64("later", 0), 4'102'444'800);
    EXPECT_EQ(prefs.getInt("later", -1), -1) << "too wide for a 32-bit reader";
}

}  // namespace
}  // namespace fz
