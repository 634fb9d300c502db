#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/localization/TextTable.h"

namespace fizzle {
namespace {

using Entries = std::map<std::string, std::string, std::less<>>;

struct ParseCase {
    const char* name;
    std::string text;
    Entries entries;
    // Each rejected line counts: three lines with the key "a" keep the first value and give 2
    // problems.
    size_t problems;
};

class TextTableParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextTableParse, GivesEntriesAndProblems) {
    const ParseCase& c = GetParam();
    TextTable table = parseTextTable(c.text);
    EXPECT_EQ(table.entries, c.entries);
    EXPECT_EQ(table.problems.size(), c.problems);
}

// The byte order mark is written as a literal of its own, because a \x escape takes in all hex
// digits that follow and would swallow the 'a' of "a|1".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTableParse,
    ::testing::Values(
        ParseCase{"WindowsLineEnds", "a|1\r\nb|2\r\n", {{"a", "1"}, {"b", "2"}}, 0},
        ParseCase{"BlankLinesDropped", "\n\na|1\n\n\r\n\rb|2", {{"a", "1"}, {"b", "2"}}, 0},
        ParseCase{"CarriageReturnsOnly", "a|1\rb|2\r", {{"a", "1"}, {"b", "2"}}, 0},
        ParseCase{"CaretIsALineBreak", "a|x^y^", {{"a", "x\ny\n"}}, 0},
        ParseCase{"TextAfterSecondBarDropped", "a|v|w|z", {{"a", "v"}}, 0},
        ParseCase{"TrailingBlankMakesAnotherKey", "a |1\na|2", {{"a ", "1"}, {"a", "2"}}, 0},
        ParseCase{"ValueKeepsItsBlanks", "a| x ", {{"a", " x "}}, 0},
        ParseCase{"EmptyValue", "a|", {{"a", ""}}, 0},
        ParseCase{"LineWithoutBarSkipped", "no bar\na|1", {{"a", "1"}}, 1},
        ParseCase{"DuplicateKeyFirstWins", "a|1\na|2\na|3", {{"a", "1"}}, 2},
        ParseCase{"ByteOrderMarkIgnored",
                  "\xEF\xBB\xBF"
                  "a|1",
                  {{"a", "1"}},
                  0},
        ParseCase{"Empty", "", {}, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(TextTableProblems, NameThePhysicalLine) {
    TextTable table = parseTextTable("a|1\r\n\r\nno bar\r\na|2\n");
    ASSERT_EQ(table.problems.size(), 2u);
    EXPECT_NE(table.problems[0].find("line 3"), std::string::npos) << table.problems[0];
    EXPECT_NE(table.problems[0].find("no bar"), std::string::npos) << table.problems[0];
    EXPECT_NE(table.problems[1].find("line 4"), std::string::npos) << table.problems[1];
    EXPECT_NE(table.problems[1].find("\"a\""), std::string::npos) << table.problems[1];
}

// A problem quotes the head of the line: a line of a megabyte is not logged whole.
TEST(TextTableProblems, QuoteOnlyTheHeadOfALongLine) {
    TextTable table = parseTextTable(std::string(1 << 20, 'x') + "\n" + std::string(5000, 'k') +
                                     "|1\n" + std::string(5000, 'k') + "|2\n");
    ASSERT_EQ(table.problems.size(), 2u);
    for (const std::string& problem : table.problems) {
        EXPECT_LT(problem.size(), 200u) << problem.substr(0, 200);
        EXPECT_NE(problem.find("…"), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace fizzle
