// The player told the truth about their saved progress, in runs of the game binary: a damaged
// store salvaged, a folder that cannot be written, a file another program holds locked.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::app {
namespace {

namespace fs = std::filesystem;
using namespace fizzle::app::test;

const std::vector<std::string> kHome = {"--scene", "Home", "--seconds", "1.5"};

std::vector<std::string> withPrefs(std::vector<std::string> args) {
    args.insert(args.end(), {"--set-pref", "PRIVACYPPSKEY=0", "--set-pref", "coin=1234"});
    return args;
}

long long number(const fs::path& db, const char* sql) {
    sqlite3* handle = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            value = sqlite3_column_int64(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(handle);
    return value;
}

// One bit of rot in the header of the key index's page: SQLite can no longer walk the index,
// while every row of the table is still there.
void rotTheKeyIndex(const fs::path& db) {
    long long page = number(db,
                            "SELECT rootpage FROM sqlite_schema WHERE name = "
                            "'sqlite_autoindex_prefs_1'");
    long long offset = (page - 1) * number(db, "PRAGMA page_size") + 3;
    std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(offset);
    char byte = 0;
    file.get(byte);
    file.seekp(offset);
    file.put(static_cast<char>(~byte));
}

TEST(ProgressNotice, ADamagedStoreIsSalvagedAndThePlayerToldOnce) {
    fz::test::TempDir data;
    play(data.path(), withPrefs({"--frames", "2"}));
    rotTheKeyIndex(data.path() / "preferences.db");

    GameRun salvaged = play(data.path(), kHome);
    EXPECT_EQ(salvaged.report["notice"], "progress_salvaged_all_des") << salvaged.err;
    EXPECT_EQ(salvaged.report["coins"], 1234);
    GameRun next = play(data.path(), kHome);
    EXPECT_TRUE(next.report["notice"].is_null()) << "told once";
    EXPECT_EQ(next.report["coins"], 1234);
}

// A folder the game cannot write: it plays on what it could read, and says progress will not
// outlive the run.
TEST(ProgressNotice, AReadOnlyFolderIsToldAndItsProgressStillRead) {
    fz::test::TempDir data;
    play(data.path(), withPrefs({"--frames", "2"}));
    ::chmod(data.path().c_str(), 0555);
    for (const auto& entry : fs::directory_iterator(data.path()))
        ::chmod(entry.path().c_str(), 0444);
    // Root writes anywhere: the game plays as an ordinary user there.
    std::vector<std::string> prefix;
    if (::geteuid() == 0)
        prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    GameRun readOnly = play(data.path(), kHome, prefix);
    ::chmod(data.path().c_str(), 0755);
    EXPECT_EQ(readOnly.report["notice"], "progress_memory_only_des") << readOnly.err;
    EXPECT_EQ(readOnly.report["coins"], 1234);
}

// Another program holds the store's write lock: what the run sets is kept for the run, the
// player is told that progress cannot be saved right now, and the run goes on.
TEST(ProgressNotice, ALockedStoreIsToldAndTheRunGoesOn) {
    fz::test::TempDir data;
    play(data.path(), withPrefs({"--frames", "2"}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "preferences.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    GameRun locked =
        play(data.path(), {"--set-pref", "coin=2234", "--scene", "Home", "--seconds", "2"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.report["notice"], "progress_not_saved_des") << locked.err;
    EXPECT_EQ(locked.report["coins"], 2234) << "kept in the run";
    EXPECT_EQ(play(data.path(), kHome).report["coins"], 1234) << "never saved, as it was told";
}

}  // namespace
}  // namespace fizzle::app
