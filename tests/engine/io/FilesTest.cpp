#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

TEST(FilesTest, WriteThenReadRoundTripsAndReplacesWholeContent) {
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "remote.data";
    ASSERT_TRUE(files::writeAllText(file, "a long first version\n"));
    // Shorter than the first version and with a NUL inside. The explicit length of 9 keeps the
    // bytes after the NUL, and any leftover old text would break the comparison below.
    ASSERT_TRUE(files::writeAllText(file, std::string("short\0bin", 9)));
    EXPECT_TRUE(files::exists(file));
    EXPECT_EQ(files::readAllText(file), std::string("short\0bin", 9));
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FilesTest, EmptyFileReadsAsEmptyText) {
    test::TempDir dir;
    std::ofstream(dir.path() / "empty");
    EXPECT_EQ(files::readAllText(dir.path() / "empty"), "");
}

TEST(FilesTest, MissingFileReadsNulloptWithoutLog) {
    test::TempDir dir;
    LogCapture capture;
    EXPECT_FALSE(files::exists(dir.path() / "none"));
    EXPECT_EQ(files::readAllText(dir.path() / "none"), std::nullopt);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(FilesTest, WriteIntoAMissingFolderFailsAndLogs) {
    test::TempDir dir;
    LogCapture capture;
    EXPECT_FALSE(files::writeAllText(dir.path() / "no" / "such" / "file", "x"));
    EXPECT_TRUE(capture.contains("Could not write"));
    // The failed write must not create the missing parent folders on its way.
    EXPECT_FALSE(files::exists(dir.path() / "no"));
}

TEST(FilesTest, CreateDirectoriesMakesNestedFoldersAndRefusesAFile) {
    test::TempDir dir;
    EXPECT_TRUE(files::createDirectories(dir.path() / "data" / "hints"));
    EXPECT_TRUE(files::createDirectories(dir.path() / "data"));  // already there
    std::ofstream(dir.path() / "plain");
    // Opened after the two successful calls, so the single line counted below belongs to the
    // refused one.
    LogCapture capture;
    EXPECT_FALSE(files::createDirectories(dir.path() / "plain" / "sub"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(FilesTest, AFileLargerThanTheLimitIsRefusedUnread) {
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "remote.data";
    ASSERT_TRUE(files::writeAllText(file, std::string(1000, 'x')));
    LogCapture capture;
    EXPECT_EQ(files::readAllText(file, 1000), std::string(1000, 'x'));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(files::readAllText(file, 999), std::nullopt);
    EXPECT_TRUE(capture.contains("remote.data is 1000 bytes, more than the 999 it may hold"))
        << ::testing::PrintToString(capture.lines());
    EXPECT_EQ(files::readAllText(dir.path() / "none", 10), std::nullopt);
    EXPECT_EQ(capture.lines().size(), 1u) << "a missing file is not logged";
}

// A file whose size the system does not know beforehand is still cut off at the limit.
TEST(FilesTest, AnUnsizedFileIsReadNoFurtherThanTheLimit) {
    LogCapture capture;
    EXPECT_EQ(files::readAllText("/proc/self/status", 8), std::nullopt);
    EXPECT_TRUE(capture.contains("is more than the 8 bytes it may hold"))
        << ::testing::PrintToString(capture.lines());
    EXPECT_TRUE(files::readAllText("/proc/self/status", 1 << 20).has_value());
}

}  // namespace
}  // namespace fz
