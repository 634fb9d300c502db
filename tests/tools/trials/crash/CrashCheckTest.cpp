#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"
#include "tools/trials/crash/CrashTrial.h"
#include "tools/trials/crash/ProgressStorm.h"

namespace fizzle::trials {
namespace {

constexpr uint64_t kSeed = 7;

// A store that took the storm's first `steps` writes, as a writer killed after them leaves it.
class CrashCheckTest : public ::testing::Test {
protected:
    void TearDown() override { fz::Preferences::resetGlobal(); }

    // The storm written up to `steps`; returns the progress it booked then.
    Progress writeSteps(uint64_t steps) {
        EXPECT_TRUE(fz::Preferences::openGlobal(dir.path()));
        ProgressStorm storm(kSeed);
        while (storm.stepsDrawn() < steps) writeStep(storm.next());
        fz::Preferences::closeGlobal();
        return storm.progress();
    }

    // A write count whose next write changes a stored value.
    static uint64_t beforeAChange(uint64_t from) {
        ProgressStorm storm(kSeed);
        while (storm.stepsDrawn() < from) storm.next();
        for (;;) {
            Progress before = storm.progress();
            storm.next();
            if (storm.progress() != before) return storm.stepsDrawn() - 1;
        }
    }

    std::filesystem::path file() const { return dir.path() / "preferences.db"; }

    void execSql(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    fz::test::TempDir dir;
};

TEST_F(CrashCheckTest, AStoreOneWriteAheadOfItsLastAcknowledgementIsWhole) {
    uint64_t acknowledged = beforeAChange(30);
    writeSteps(acknowledged + 1);
    StoreCheck check = checkStore(dir.path(), kSeed, acknowledged);
    EXPECT_TRUE(check.lost.empty()) << check.lost.front();
    EXPECT_TRUE(check.midStep);
}

// Each way a store can fail its writer is seen as a lost value.
TEST_F(CrashCheckTest, ValuesMissingStaleOrOfTheWrongTypeAreLost) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"row deleted", "DELETE FROM prefs WHERE key = 'coin'"},
        {"older balance", "UPDATE prefs SET ivalue = ivalue - 1 WHERE key = 'coin'"},
        {"integer stored as text", "UPDATE prefs SET kind = 1, svalue = ivalue WHERE key = 'coin'"},
        {"hero list cut short", "UPDATE prefs SET svalue = '0' WHERE key = 'unlockedMans'"},
    };
    const uint64_t steps = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        Progress progress = writeSteps(steps);
        ASSERT_TRUE(progress.contains("coin"));
        ASSERT_NE(std::get<std::string>(progress.at("unlockedMans")), "0");
        execSql(c.sql);
        StoreCheck check = checkStore(dir.path(), kSeed, steps);
        EXPECT_EQ(check.lost.size(), 1u);
        EXPECT_TRUE(check.persistent);
    }
}

// Two writes beyond the acknowledged ones cannot have landed before the kill.
TEST_F(CrashCheckTest, AValueTwoWritesAheadIsNoValueTheWriterHadAcknowledged) {
    uint64_t acknowledged = beforeAChange(40);
    uint64_t ahead = beforeAChange(acknowledged + 1) + 1;
    writeSteps(ahead);
    StoreCheck check = checkStore(dir.path(), kSeed, acknowledged);
    EXPECT_FALSE(check.lost.empty());
}

TEST_F(CrashCheckTest, ADamagedFileIsCountedAsSetAside) {
    writeSteps(20);
    {
        std::fstream damage(file(), std::ios::in | std::ios::out | std::ios::binary);
        damage.write("not a database at all", 21);
    }
    StoreCheck check = checkStore(dir.path(), kSeed, 20);
    EXPECT_EQ(check.setAside, 1);
    EXPECT_FALSE(check.lost.empty());
}

}  // namespace
}  // namespace fizzle::trials
