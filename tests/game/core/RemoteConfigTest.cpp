#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/DataDir.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "game/core/FileHelper.h"
#include "game/core/PathHelper.h"
#include "game/core/RemoteConfig.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        fz::DataDir::set(dir.path());
        // Drops what an earlier test may have loaded, so that the next Instance() call reads from
        // the new directory.
        RemoteConfig::resetForTests();
    }
    ~RemoteConfigTest() override {
        RemoteConfig::resetForTests();
        fz::DataDir::set({});
    }
    // The asserts leave only this helper and not the calling test, and gtest needs a void return
    // type for them.
    void writeCache(std::string_view text) {
        ASSERT_TRUE(fz::files::createDirectories(PathHelper::CACHE_DATA_DIRECTORY()));
        ASSERT_TRUE(fz::files::writeAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), text));
    }
    static void expectDefaults(const RemoteConfig& config) {
        EXPECT_EQ(config.level_hint_free, 2);
        EXPECT_EQ(config.hint_hand_level_max, 15);
        EXPECT_EQ(config.promote_man_level, (std::vector<int>{10, 25, 45, 70}));
        EXPECT_EQ(config.freePrize_status, 1);
        EXPECT_EQ(config.timeGold_total, 24000);
        EXPECT_EQ(config.timeGold_count, 12);
    }

    fz::test::TempDir dir;
};

TEST_F(RemoteConfigTest, PathsLieUnderTheDataDirectory) {
    EXPECT_EQ(PathHelper::CACHE_ROOT_DIRECTORY(), dir.path());
    EXPECT_EQ(PathHelper::CACHE_DATA_DIRECTORY(), dir.path() / "data");
    EXPECT_EQ(PathHelper::CACHE_REMOTE_CONFIG_FILE(), dir.path() / "data" / "remote.data");

    // Without a data directory nothing is cached: no path relative to the working folder.
    fz::DataDir::set({});
    EXPECT_TRUE(PathHelper::CACHE_REMOTE_CONFIG_FILE().empty());
    EXPECT_FALSE(FileHelper::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
    EXPECT_EQ(FileHelper::readAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE()), std::nullopt);
}

TEST_F(RemoteConfigTest, WithoutACacheFileEveryFieldHasItsDefault) {
    // A missing file is an ordinary case and logs nothing, unlike a file that exists and does not
    // parse.
    fz::LogCapture log;
    expectDefaults(RemoteConfig::Instance());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RemoteConfigTest, TheCacheFileOverridesTheKeysItHolds) {
    writeCache(R"({"level_hint_free": 5, "promote_man_level": [3, 8], "timeGold_count": 6,
                   "unknown_key": "ignored"})");
    fz::LogCapture log;
    const RemoteConfig& config = RemoteConfig::Instance();
    EXPECT_EQ(config.level_hint_free, 5);
    EXPECT_EQ(config.promote_man_level, (std::vector<int>{3, 8}));
    EXPECT_EQ(config.timeGold_count, 6);
    EXPECT_EQ(config.hint_hand_level_max, 15) << "a missing key keeps its default";
    EXPECT_EQ(config.freePrize_status, 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(FileHelper::readAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE())->substr(0, 1), "{");
}

TEST_F(RemoteConfigTest, IsReadOnceForTheRun) {
    expectDefaults(RemoteConfig::Instance());
    writeCache(R"({"level_hint_free": 5})");
    EXPECT_EQ(RemoteConfig::Instance().level_hint_free, 2) << "a later file waits for the next run";
    EXPECT_EQ(&RemoteConfig::Instance(), &RemoteConfig::Instance());
    RemoteConfig::resetForTests();
    EXPECT_EQ(RemoteConfig::Instance().level_hint_free, 5);

    // The reset also accepts a ready-made object, which Instance() then returns instead of loading
    // the file.
    RemoteConfig custom;
    custom.freePrize_status = 0;
    RemoteConfig::resetForTests(custom);
    EXPECT_EQ(RemoteConfig::Instance().freePrize_status, 0);
}

TEST_F(RemoteConfigTest, AFileThatDoesNotParseRunsOnTheDefaults) {
    // "[1, 2]" and "7" are valid JSON but not objects, and the empty text is not JSON at all; all
    // four end in the defaults with a log line.
    for (std::string_view text : {"{not json", "[1, 2]", "", "7"}) {
        SCOPED_TRACE(text);
        writeCache(text);
        // The previous round has loaded the settings already, so without a reset the new text
        // would not be read.
        RemoteConfig::resetForTests();
        fz::LogCapture log;
        expectDefaults(RemoteConfig::Instance());
        EXPECT_TRUE(log.contains("default settings"));
    }
}

TEST_F(RemoteConfigTest, AWrongTypedKeyKeepsItsDefaultAndTheOthersApply) {
    struct Case {
        const char* text;
        const char* badKey;
    };
    // 2.5 is not a whole number, 4294967296 is 2 to the power of 32 and does not fit a 32-bit int,
    // and one wrong element discards the whole list instead of leaving [1].
    for (const Case& c :
         {Case{R"({"level_hint_free": "5", "timeGold_count": 3})", "level_hint_free"},
          Case{R"({"level_hint_free": 2.5, "timeGold_count": 3})", "level_hint_free"},
          Case{R"({"timeGold_total": 4294967296, "timeGold_count": 3})", "timeGold_total"},
          Case{R"({"promote_man_level": [1, "x"], "timeGold_count": 3})", "promote_man_level"},
          Case{R"({"promote_man_level": 10, "timeGold_count": 3})", "promote_man_level"}}) {
        SCOPED_TRACE(c.text);
        fz::LogCapture log;
        RemoteConfig config = RemoteConfig::parse(c.text, "remote.data");
        EXPECT_EQ(config.timeGold_count, 3);
        EXPECT_EQ(config.level_hint_free, 2);
        EXPECT_EQ(config.timeGold_total, 24000);
        EXPECT_EQ(config.promote_man_level, (std::vector<int>{10, 25, 45, 70}));
        EXPECT_TRUE(log.contains(c.badKey));
        // One bad key gives one line that names it, and the good key beside it gives none.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

std::string nested(int depth) {
    return R"({"level_hint_free": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

size_t longestLine(const fz::LogCapture& log) {
    size_t longest = 0;
    for (const std::string& line : log.lines()) longest = std::max(longest, line.size());
    return longest;
}

// A file nested 100 000 deep overflowed the stack at the first use (a level win) while its
// wrong-typed value was logged; one of 30 000 was logged whole.
TEST_F(RemoteConfigTest, ADeeplyNestedFileRunsOnTheDefaultsWithABoundedLogLine) {
    for (int depth : {17, 30000, 100000}) {
        SCOPED_TRACE(depth);
        writeCache(nested(depth));
        RemoteConfig::resetForTests();
        fz::LogCapture log;
        expectDefaults(RemoteConfig::Instance());
        EXPECT_TRUE(log.contains("remote.data")) << ::testing::PrintToString(log.lines());
        EXPECT_TRUE(log.contains("running on the default settings"));
        EXPECT_LT(longestLine(log), 400u);
    }
}

TEST_F(RemoteConfigTest, NestingWithinTheLimitStillReads) {
    fz::LogCapture log;
    RemoteConfig config = RemoteConfig::parse(R"({"promote_man_level": [3, 4], "x": )" +
                                                  std::string(15, '[') + std::string(15, ']') + "}",
                                              "remote.data");
    EXPECT_EQ(config.promote_man_level, (std::vector<int>{3, 4}));
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// The log line shows the head of a bad value, not all of it.
TEST_F(RemoteConfigTest, AWrongTypedValueIsLoggedAsAnExcerpt) {
    std::string zeros(20000, '0');
    for (size_t i = 1; i < zeros.size(); i += 2) zeros[i] = ',';
    fz::LogCapture log;
    RemoteConfig config =
        RemoteConfig::parse(R"({"level_hint_free": [)" + zeros + "0]}", "remote.data");
    EXPECT_EQ(config.level_hint_free, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("'level_hint_free' should be an integer, not [0,0,0,"));
    EXPECT_TRUE(log.contains("…; keeping its default"));
    EXPECT_LT(longestLine(log), 400u);
}

// A 100 MB file took 2 GB to read and parse; past 64 KiB nothing of it is read.
TEST_F(RemoteConfigTest, AFileLargerThanTheLimitIsNotRead) {
    std::string text = R"({"level_hint_free": 5})";
    writeCache(text + std::string(64 * 1024 + 1 - text.size(), ' '));
    fz::LogCapture log;
    expectDefaults(RemoteConfig::Instance());
    EXPECT_TRUE(log.contains("is 65537 bytes, more than the 65536 it may hold: not read"))
        << ::testing::PrintToString(log.lines());

    writeCache(text + std::string(64 * 1024 - text.size(), ' '));
    RemoteConfig::resetForTests();
    EXPECT_EQ(RemoteConfig::Instance().level_hint_free, 5) << "at the limit it is read";
}

}  // namespace
}  // namespace fizzle
