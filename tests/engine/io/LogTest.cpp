#include <gtest/gtest.h>

#include <thread>

#include "engine/io/Log.h"

namespace fz {
namespace {

TEST(LogTest, CaptureKeepsEachLineWithItsLevelPrefix) {
    LogCapture capture;
    logInfo("loaded {} levels", 12);
    logError("missing {}", "Audio/click");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "[info] loaded 12 levels");
    EXPECT_EQ(capture.lines()[1], "[error] missing Audio/click");
    EXPECT_TRUE(capture.contains("Audio/click"));
    EXPECT_FALSE(capture.contains("Audio/boom"));
}

TEST(LogTest, AMessageWithLineBreaksStaysOneLine) {
    LogCapture capture;
    logError("{}", "first\nsecond\r\nthird");
    ASSERT_EQ(capture.lines().size(), 1u);
    // Each break character becomes one space, so the \r\n pair leaves two spaces before "third".
    EXPECT_EQ(capture.lines()[0], "[error] first second  third");
}

// A stored value or a file line may hold terminal escapes; the log shows them, never obeys.
TEST(LogTest, ControlCharactersAreShownEscaped) {
    LogCapture capture;
    logError("Stored language \"{}\"",
             "X\x1b[31mRED\x07\x7f\xc2\x9b"
             "2J\tü");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              "[error] Stored language \"X\\x1b[31mRED\\x07\\x7f\\xc2\\x9b2J\tü\"");
    EXPECT_EQ(escapeControls("a\nb\x01"), "a\\x0ab\\x01");
}

// A name or path a file gave, however long, leaves a line a person can read.
TEST(LogTest, AHugeMessageIsCut) {
    LogCapture capture;
    logError("object '{}' has no field", std::string(1 << 20, 'n'));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "[error] object '" + std::string(4096 - 8, 'n') + "…");
}

TEST(LogTest, NestedCapturesBothSeeLinesUntilTheyEnd) {
    LogCapture outer;
    {
        LogCapture inner;
        logInfo("both");
        EXPECT_TRUE(inner.contains("both"));
    }
    logInfo("outer only");
    // Outer holds the line logged while inner was alive as well as the later one.
    EXPECT_EQ(outer.lines().size(), 2u);
}

TEST(LogTest, WritesToStderrWithoutCapture) {
    testing::internal::CaptureStderr();
    logInfo("to the terminal {}", 1);
    logError("and an error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[info] to the terminal 1\n[error] and an error\n");
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) logInfo("thread {} line {}", t, i);
        });
    // All threads are joined before the lines are read, so nothing is still being added to the
    // capture.
    for (std::thread& thread : threads) thread.join();
    const std::vector<std::string>& lines = capture.lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(capture.contains(fmt::format("thread {} line {}", t, kLinesEach - 1)));
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // test. A line spliced into another would fail it or upset the count of 800.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("[info] thread ", 0), 0u) << line;
}

}  // namespace
}  // namespace fz
