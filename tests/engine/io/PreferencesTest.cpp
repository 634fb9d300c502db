/*
 * Checks the key-value store in memory and on a database file. The plain tests use a store built
 * without a path, or the global one after a reset. The fixture tests open stores on a file in a
 * temporary folder: persistence is shown by opening a second store on the same path, and recovery
 * by putting a damaged or foreign file there before the store opens. The global store is shared by
 * the whole test program, so tests that touch it leave it reset.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "tests/engine/io/PreferencesTestUtil.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class PreferencesFileTest : public ::testing::Test {
protected:
    std::filesystem::path dbFile() const { return dir_.path() / "preferences.db"; }

    // Finds what a store has moved aside, by name prefix, so a log file moved along with its
    // database is found too.
    std::vector<std::filesystem::path> damagedBackups() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("preferences.db.damaged-", 0) == 0) found.push_back(entry.path());
        }
        // Directory order is unspecified. Sorted, a database comes before its log, whose name is
        // the same plus "-wal", and tests can rely on index 0 being the database.
        std::sort(found.begin(), found.end());
        return found;
    }

    // The stream is a temporary, so the bytes are flushed and the file closed before a store opens
    // it.
    void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    test::TempDir dir_;
};

TEST(PreferencesTest, MissingKeysReadTheirDefaults) {
    Preferences prefs;
    EXPECT_EQ(prefs.getInt("coin", 0), 0);
    EXPECT_EQ(prefs.getInt("PRIVACYPPSKEY", 1), 1);
    EXPECT_EQ(prefs.getString("manStyle", "0"), "0");
    EXPECT_FALSE(prefs.hasKey("coin"));
    EXPECT_FALSE(prefs.isPersistent());
}

TEST(PreferencesTest, ValuesRoundTripAndOverwrite) {
    Preferences prefs;
    prefs.setInt("coin", 120);
    prefs.setInt("coin", -5);
    prefs.setInt("max", INT_MAX);
    prefs.setInt("min", INT_MIN);
    prefs.setString("unlockedMans", "0.7.12");
    prefs.setString("empty", "");
    prefs.setString("zh", "简体中文");
    prefs.setString("nul", std::string("a\0b", 3));
    EXPECT_EQ(prefs.getInt("coin", 0), -5);
    EXPECT_EQ(prefs.getInt("max", 0), INT_MAX);
    EXPECT_EQ(prefs.getInt("min", 0), INT_MIN);
    EXPECT_EQ(prefs.getString("unlockedMans", "0"), "0.7.12");
    // A stored empty string is a value, not a missing key, so the default must not come back.
    EXPECT_EQ(prefs.getString("empty", "default"), "");
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getString("zh", ""), "简体中文");
    EXPECT_EQ(prefs.getString("nul", ""), std::string("a\0b", 3));
}

TEST(PreferencesTest, ReadingTheOtherTypeGivesTheDefault) {
    Preferences prefs;
    prefs.setString("LastDailyRewardClaim", "482001.5");
    prefs.setInt("coin", 3);
    // No conversion is tried between the types: text that starts with digits still reads as the
    // default when asked for as an int.
    EXPECT_EQ(prefs.getInt("LastDailyRewardClaim", -1), -1);
    EXPECT_EQ(prefs.getString("coin", "none"), "none");
    EXPECT_TRUE(prefs.hasKey("coin"));
    prefs.setString("coin", "now text");  // a key may change its type
    EXPECT_EQ(prefs.getInt("coin", -1), -1);
    EXPECT_EQ(prefs.getString("coin", ""), "now text");
}

TEST(PreferencesTest, KeysAndValuesAreDataNeverSql) {
    Preferences prefs;
    // Pasted into SQL text, the quote would end the literal and the DROP would run. The set and
    // read of "after" show that the table is still there.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    prefs.setString(hostile, hostile);
    prefs.setInt("a\"b", 1);
    EXPECT_EQ(prefs.getString(hostile, ""), hostile);
    EXPECT_EQ(prefs.getInt("a\"b", 0), 1);
    prefs.setInt("after", 2);
    EXPECT_EQ(prefs.getInt("after", 0), 2);
}

TEST(PreferencesTest, GlobalStartsInMemoryAndResets) {
    Preferences::resetGlobal();
    Preferences::global().setInt("coin", 9);
    EXPECT_EQ(Preferences::global().getInt("coin", 0), 9);
    Preferences::resetGlobal();
    EXPECT_EQ(Preferences::global().getInt("coin", 0), 0);
    EXPECT_FALSE(Preferences::global().isPersistent());
}

TEST_F(PreferencesFileTest, ValuesPersistAcrossStoresOnOneFile) {
    {
        // The inner scope closes this store before the second one opens, so the values must come
        // from the file.
        Preferences first(dbFile());
        ASSERT_TRUE(first.isPersistent());
        first.setInt("levelStar_2_14", 3);
        first.setString("Localization_lan", "German");
    }
    Preferences second(dbFile());
    EXPECT_EQ(second.getInt("levelStar_2_14", 0), 3);
    EXPECT_EQ(second.getString("Localization_lan", ""), "German");
    EXPECT_EQ(test::integrityCheck(dbFile()), "ok");
}

TEST_F(PreferencesFileTest, OpenGlobalUsesTheDataDirAndCreatesIt) {
    std::filesystem::path dataDir = dir_.path() / "new" / "data";
    // Neither "new" nor "data" exists yet, so both levels have to be created.
    ASSERT_TRUE(Preferences::openGlobal(dataDir));
    Preferences::global().setInt("coin", 42);
    EXPECT_EQ(Preferences::global().file(), dataDir / "preferences.db");
    // The global store is still open here, so its write must be visible to another connection
    // without waiting for a close.
    Preferences reopened(dataDir / "preferences.db");
    EXPECT_EQ(reopened.getInt("coin", 0), 42);
    Preferences::resetGlobal();
}

TEST_F(PreferencesFileTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage(4096, '\x5a');
    writeBytes(dbFile(), garbage);
    // SQLite pairs a log with its database by name, so a stale one left in place would sit beside
    // the fresh store. It has to move together with the garbage file.
    writeBytes(dir_.path() / "preferences.db-wal", "old log");
    LogCapture capture;
    Preferences prefs(dbFile());
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("damaged"));
    EXPECT_EQ(prefs.getInt("coin", 7), 7);
    prefs.setInt("coin", 1);

    std::vector<std::filesystem::path> backups = damagedBackups();
    ASSERT_EQ(backups.size(), 2u);  // the file and its log, both kept
    EXPECT_EQ(files::readAllText(backups[0]), garbage);
    EXPECT_EQ(backups[1].string(), backups[0].string() + "-wal");
    EXPECT_EQ(test::integrityCheck(dbFile()), "ok");
}

TEST_F(PreferencesFileTest, CorruptPagesAreMovedAside) {
    {
        Preferences prefs(dbFile());
        // 300 rows of 64-byte values make the file large enough to have pages beyond the first,
        // which the size check below confirms.
        for (int i = 0; i < 300; ++i) prefs.setString(fmt::format("k{}", i), std::string(64, 'v'));
    }
    // Checkpointed by the close: overwrite the b-tree pages past the header page.
    std::string bytes = *files::readAllText(dbFile());
    ASSERT_GT(bytes.size(), 8192u);
    // Bytes 4096 to 8191 are overwritten while the header at the start stays intact. The file
    // still looks like a database, so the damage shows only when its contents are examined.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xff');
    writeBytes(dbFile(), bytes);

    LogCapture capture;
    Preferences prefs(dbFile());
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_TRUE(capture.contains("damaged"));
    EXPECT_EQ(damagedBackups().size(), 1u);
    // Nothing is salvaged from the damaged file: the new store starts empty.
    EXPECT_FALSE(prefs.hasKey("k1"));
}

TEST_F(PreferencesFileTest, ADatabaseWithAForeignPrefsTableIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
    // The file is a sound database, but its prefs table has a single column and so cannot hold
    // both a key and a value.
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    LogCapture capture;
    Preferences prefs(dbFile());
    prefs.setInt("coin", 5);
    EXPECT_EQ(prefs.getInt("coin", 0), 5);
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(damagedBackups().size(), 1u);
}

TEST_F(PreferencesFileTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    // A plain file stands where a folder is needed, so no directory can be made beneath it.
    writeBytes(dir_.path() / "plain-file", "x");
    LogCapture capture;
    Preferences prefs(dir_.path() / "plain-file" / "data" / "preferences.db");
    EXPECT_FALSE(prefs.isPersistent());
    EXPECT_TRUE(capture.contains("in memory"));
    prefs.setInt("coin", 11);
    EXPECT_EQ(prefs.getInt("coin", 0), 11);
    // The global store reports the same failure through its return value.
    EXPECT_FALSE(Preferences::openGlobal(dir_.path() / "plain-file"));
    Preferences::resetGlobal();
}

}  // namespace
}  // namespace fz
